// The viewer's picture area: shows one bitmap at its top-left corner on
// black. A bitmap smaller than the area leaves the rest black; a larger one
// is cut at the area's edges (the viewer squeezes its pictures to fit first).
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

class CPictureArea : public wxWindow {
public:
    CPictureArea(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

    // Replaces the bitmap shown (the area keeps its own reference) and repaints.
    void SetBitmap(const wxBitmap& bitmap);
    const wxBitmap& GetBitmap() const { return bitmap_; }

private:
    void OnPaint(wxPaintEvent& event);

    wxBitmap bitmap_;
};

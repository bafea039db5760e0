/*
 * A black window that paints the one bitmap it holds; SetBitmap stores the bitmap and asks for a
 * repaint.
 */
#include "pictures/picture_area.h"

#include <wx/dcbuffer.h>

CPictureArea::CPictureArea(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)
{
    // This background style leaves all erasing to OnPaint, as the buffered paint DC requires.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxBLACK);
    Bind(wxEVT_PAINT, &CPictureArea::OnPaint, this);
}

void CPictureArea::SetBitmap(const wxBitmap& bitmap)
{
    bitmap_ = bitmap;
    Refresh(false);
}

void CPictureArea::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    if (bitmap_.IsOk())
        dc.DrawBitmap(bitmap_, 0, 0, false);
}

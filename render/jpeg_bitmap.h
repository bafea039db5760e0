// CJpegBitmap: a bitmap holder filled from a built-in JPEG picture (the
// start-up logo pictures of the video view, the About box's logo animation).
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>

#include <optional>

class CJpegBitmap {
public:
    // background: what the bitmap is filled with before the picture is drawn
    // on it; an invalid colour (wxNullColour) means no fill.
    explicit CJpegBitmap(const wxColour& background = *wxWHITE);

    // Decodes JPEG resource resourceId into an upright bitmap of the picture's
    // pixel size. Returns true when the holder now owns that bitmap; false at
    // once when it already owns one (which it keeps), and false when the
    // resource is missing or cannot be decoded (the holder stays empty).
    // background: the fill colour for this load; nothing means the holder's own.
    bool LoadJpegResource(int resourceId, std::optional<wxColour> background = std::nullopt);

    bool HasBitmap() const { return bitmap_.IsOk(); }
    const wxBitmap& GetBitmap() const { return bitmap_; }
    const wxColour& GetBackground() const { return background_; }
    void Release() { bitmap_ = wxBitmap(); }

private:
    wxBitmap bitmap_;
    wxColour background_;
};

#include "controls/keyed_bitmap.h"

#include <wx/bitmap.h>
#include <wx/dc.h>

void DrawKeyedBitmap(wxDC& target, int x, int y, int width, int height, const wxBitmap& bitmap,
                     int sourceX, int sourceY, const wxColour& keyColour)
{
    if (!bitmap.IsOk() || !target.IsOk() || width <= 0 || height <= 0)
        return;
    const double scale = bitmap.GetScaleFactor() > 0.0 ? bitmap.GetScaleFactor() : 1.0;
    const wxSize logical(wxRound(bitmap.GetWidth() / scale), wxRound(bitmap.GetHeight() / scale));
    const wxRect wanted(sourceX, sourceY, width, height);
    const wxRect part = wanted.Intersect(wxRect(logical));
    if (part.IsEmpty())
        return;

    // A mask built from the key colour marks exactly the pixels of that
    // colour; a masked draw then skips them. The mask goes on a copy, so the
    // caller's bitmap (and any mask it has) stays as it was.
    wxBitmap piece;
    if (scale == 1.0) {
        piece = bitmap.GetSubBitmap(part);
    } else {
        // Cut in pixels, through a picture: the toolkit's own cutting of a
        // scaled bitmap differs from one platform to the next.
        const wxRect pixels(wxRound(part.x * scale), wxRound(part.y * scale), wxRound(part.width * scale),
                            wxRound(part.height * scale));
        piece = wxBitmap(bitmap.ConvertToImage().GetSubImage(pixels.Intersect(wxRect(bitmap.GetSize()))), -1, scale);
    }
    piece.SetMask(new wxMask(piece, keyColour));
    target.DrawBitmap(piece, x + (part.x - sourceX), y + (part.y - sourceY), true);
}

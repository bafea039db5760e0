#include "controls/keyed_bitmap.h"

#include <wx/bitmap.h>
#include <wx/dc.h>

void DrawKeyedBitmap(wxDC& target, int x, int y, int width, int height, const wxBitmap& bitmap,
                     int sourceX, int sourceY, const wxColour& keyColour)
{
    if (!bitmap.IsOk() || !target.IsOk() || width <= 0 || height <= 0)
        return;
    const wxRect wanted(sourceX, sourceY, width, height);
    const wxRect part = wanted.Intersect(wxRect(0, 0, bitmap.GetWidth(), bitmap.GetHeight()));
    if (part.IsEmpty())
        return;

    // A mask built from the key colour marks exactly the pixels of that
    // colour; a masked draw then skips them. The mask goes on a copy, so the
    // caller's bitmap (and any mask it has) stays as it was.
    wxBitmap piece = bitmap.GetSubBitmap(part);
    piece.SetMask(new wxMask(piece, keyColour));
    target.DrawBitmap(piece, x + (part.x - sourceX), y + (part.y - sourceY), true);
}

// Artwork shown at another size than it was drawn at: a form too large for
// the screen shows all of its controls smaller by one factor. The pictures
// are resampled once, when a control takes them, with smooth filtering (a
// paint only copies them).
#pragma once

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

// A length of the artwork at a factor, to the nearest pixel.
int ScaledLength(int length, double factor);

// The picture resampled by a factor (each side to the nearest pixel, at least
// one); the picture itself at 1, an invalid one stays invalid.
wxImage ScaledArtImage(const wxImage& image, double factor);

// A built-in bitmap at a size in logical pixels, for a window of that content
// scale factor: from the double-size copy on a display scaled by 2 or more
// (the bitmap's scale factor 2, so it measures size), resampled to the real
// pixels. Invalid when there is no such bitmap.
wxBitmap ArtBitmapAtSize(int resourceId, const wxSize& size, double contentScale);

// The same for a window that picks its bitmap from a bundle: the bitmap at
// size and, from the double-size copy, at twice size. Empty when there is no
// such bitmap.
wxBitmapBundle ArtBundleAtSize(int resourceId, const wxSize& size);

/*
 * Resamples artwork by a factor or to an exact pixel size with high-quality filtering.
 * ArtImageAtPixels loads a resource, from its double-size copy when asked and one exists, and
 * rescales it only when the size differs. ArtBitmapAtSize wraps that picture in a bitmap of scale
 * 2 on displays scaled by 2 or more. ArtBundleAtSize instead bundles the plain picture with one at
 * twice the size.
 */
#include "controls/scaled_art.h"

#include "resources/resource_store.h"

#include <wx/math.h>

#include <algorithm>

int ScaledLength(int length, double factor) { return wxRound(length * factor); }

wxImage ScaledArtImage(const wxImage& image, double factor)
{
    if (!image.IsOk() || factor == 1.0)
        return image;
    // Each side keeps at least one pixel: a side of 3 at a factor of 0.1 gives 1.
    const int width = std::max(1, ScaledLength(image.GetWidth(), factor));
    const int height = std::max(1, ScaledLength(image.GetHeight(), factor));
    return image.Scale(width, height, wxIMAGE_QUALITY_HIGH);
}

namespace {

// The built-in picture at pixels, resampled from its double-size copy when
// asked for and there is one; invalid when there is no such bitmap.
wxImage ArtImageAtPixels(int resourceId, const wxSize& pixels, bool fromDouble)
{
    wxImage image = fromDouble ? LoadDoubleImageResource(resourceId) : wxImage();
    if (!image.IsOk())
        image = LoadImageResource(resourceId);
    if (!image.IsOk() || pixels.x <= 0 || pixels.y <= 0)
        return wxImage();
    if (image.GetSize() != pixels)
        image.Rescale(pixels.x, pixels.y, wxIMAGE_QUALITY_HIGH);
    return image;
}

} // namespace

wxBitmap ArtBitmapAtSize(int resourceId, const wxSize& size, double contentScale)
{
    // Factors below 2 use plain pixels; at 2 and above the pixels double and the bitmap's scale of
    // 2 keeps its logical size.
    const int pixelScale = contentScale >= 2.0 ? 2 : 1;
    const wxImage image = ArtImageAtPixels(resourceId, size * pixelScale, pixelScale > 1);
    return image.IsOk() ? wxBitmap(image, -1, pixelScale) : wxBitmap();
}

wxBitmapBundle ArtBundleAtSize(int resourceId, const wxSize& size)
{
    const wxImage plain = ArtImageAtPixels(resourceId, size, false);
    if (!plain.IsOk())
        return wxBitmapBundle();
    const wxImage twice = ArtImageAtPixels(resourceId, size * 2, true);
    wxVector<wxBitmap> bitmaps;
    bitmaps.push_back(wxBitmap(plain));
    if (twice.IsOk())
        bitmaps.push_back(wxBitmap(twice));
    return wxBitmapBundle::FromBitmaps(bitmaps);
}

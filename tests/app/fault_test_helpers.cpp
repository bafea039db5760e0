/*
 * Measures screen pictures for the fault tests: exact pixel equality, and how much of a region is
 * lit.
 */
#include "fault_test_helpers.h"

#include <algorithm>
#include <cstring>

bool SameImage(const wxImage& a, const wxImage& b)
{
    // Sizes are compared first, so memcmp reads equal RGB buffers of 3 bytes per pixel; alpha is
    // not compared.
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), 3u * a.GetWidth() * a.GetHeight()) == 0;
}

double LitShare(const wxImage& image, const wxRect& area, int threshold)
{
    const wxRect inside = area.Intersect(wxRect(image.GetSize()));
    if (inside.IsEmpty())
        return 0;
    int lit = 0;
    for (int y = inside.y; y <= inside.GetBottom(); ++y)
        for (int x = inside.x; x <= inside.GetRight(); ++x)
            if (std::max({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}) > threshold)
                ++lit;
    // Example: 3 lit pixels in a clipped 2 by 4 area give 3 / 8 = 0.375.
    return double(lit) / (double(inside.width) * inside.height);
}

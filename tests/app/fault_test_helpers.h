// Measures of a picture on the screen, shared by the fault tests.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

// Whether two pictures are equal pixel for pixel (false when either is empty).
bool SameImage(const wxImage& a, const wxImage& b);

// Share of the pixels of area (clipped to the image) that are not (nearly)
// black: brighter than threshold in some channel.
double LitShare(const wxImage& image, const wxRect& area, int threshold = 40);

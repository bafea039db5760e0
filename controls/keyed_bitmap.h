// Drawing a picture with one colour left out: the shared routine for every
// skinned window (buttons, frame pieces, any cut-out artwork).
#pragma once

#include <wx/colour.h>

class wxBitmap;
class wxDC;

// Draws the width x height part of bitmap that starts at (sourceX, sourceY)
// onto target at (x, y). Every pixel whose colour is exactly keyColour leaves
// the target unchanged; every other pixel replaces the target's pixel (no
// blending, no tolerance: RGB(0, 0, 1) is drawn when the key is black).
//
// A part reaching beyond the bitmap is cut to the bitmap; an invalid bitmap or
// an empty part draws nothing. The bitmap itself is not changed.
//
// Sizes and places are logical pixels: a bitmap with a scale factor of 2 (the
// double-size artwork of a scaled display) measures half its pixels, and its
// part is drawn with all of them.
void DrawKeyedBitmap(wxDC& target, int x, int y, int width, int height, const wxBitmap& bitmap,
                     int sourceX, int sourceY, const wxColour& keyColour);

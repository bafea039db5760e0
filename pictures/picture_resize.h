// Changing a picture's size or pixel depth: the viewer's squeeze of large
// pictures, the strip's thumbnails, grey pictures made colour. Sizes change
// through the program's one nearest-neighbour resampler.
#pragma once

#include "base/picture.h"

// A copy of the picture at width x height, nearest neighbour, with the same
// pixel depth (and palette). Empty when the picture is not 24- or 8-bit, a
// size is not positive, a scale factor is too small for the resampler, or the
// memory cannot be had.
CPicture ResamplePicture(const CPicture& picture, int width, int height);

// An 8-bit picture turned into 24-bit colour through its palette (the grey
// ramp when it has none); a 24-bit picture is left as it is. False, with the
// picture unchanged, for other depths or when the memory cannot be had.
bool ExpandToBgr(CPicture& picture);

// The strip's 128 x 96 colour thumbnail, squeezed whatever the picture's
// proportions. Empty when the picture cannot be resampled.
CPicture MakeThumbnail(const CPicture& picture);

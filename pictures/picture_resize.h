// Changing a picture's size or pixel depth: the viewer's squeeze of large
// pictures, the strip's thumbnails, grey pictures made colour. The viewer's
// sizes change through the program's one nearest-neighbour resampler; the
// thumbnails are averaged, which keeps thin lines.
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

// The size in real pixels of a thumbnail shown at a display scale: its
// 128 x 96 logical pixels times the window's content scale factor, so that it
// is as sharp as the screen shows it. A scale not above 0 counts as 1.
struct ThumbnailSize {
    double scale = 1.0;
    int width = 0, height = 0;
};
ThumbnailSize ThumbnailSizeAt(double scale);

// The strip's colour thumbnail (128 x 96 unless told another size), squeezed
// whatever the picture's proportions, each pixel the average of what it
// covers. Empty when the picture is neither 24- nor 8-bit or lacks rows.
CPicture MakeThumbnail(const CPicture& picture, const ThumbnailSize& size = ThumbnailSizeAt(1.0));

// Making a 24-bit picture smaller by averaging: each new pixel is the mean
// of the part of the picture it covers, every old pixel counted by how much
// of it lies there. A line one pixel wide stays in the smaller picture (as a
// fainter line) where picking the nearest pixels would drop it at random.
#pragma once

#include "base/picture.h"

// The picture at width x height (24-bit BGR). Empty when the picture is not
// 24-bit or lacks rows, a size is not positive, or the memory cannot be had.
// At the picture's own size it is the picture unchanged. Enlarging works too:
// a new pixel then takes its share of one or two old ones.
CPicture AreaAveragePicture(const CPicture& picture, int width, int height);

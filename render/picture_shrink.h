// Bringing a read-back of the view's real pixels down to the view's size in
// logical pixels, the size a snapshot has: on a display scaled by 2 a 640x480
// view is 1280x960 real pixels, and its snapshot stays a 640x480 picture.
#pragma once

#include "base/picture.h"

// The 24-bit picture at width x height. A whole-number shrink in both
// directions (what the toolkit's scale factors give) makes each pixel the
// mean of the block it stands for, so thin lines and text stay smooth; other
// sizes go through the nearest-neighbour resampler. The picture itself when
// it has that size already; empty when the memory cannot be had or the
// resampler cannot do it.
CPicture ShrinkPicture(const CPicture& picture, int width, int height);

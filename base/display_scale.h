// Sizes on a scaled display: the toolkit measures windows in logical pixels
// and tells each window's content scale factor (2 at GDK_SCALE=2); pictures
// made for such a window are made at its real pixels to be as sharp as the
// screen shows them.
#pragma once

#include <cmath>

namespace DisplayScale {

// No display is scaled further; a larger factor is taken for a fault.
constexpr double kLargest = 8.0;

// The factor when a display can have it, else 1 (not above 0, or too large).
inline double Usable(double scale) { return scale > 0.0 && scale <= kLargest ? scale : 1.0; }

// A length of logical pixels in real pixels at a factor, to the nearest pixel.
inline int RealPixels(int logical, double scale) { return static_cast<int>(std::lround(logical * Usable(scale))); }

} // namespace DisplayScale

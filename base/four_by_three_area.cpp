/*
 * Finds the largest centred area made of whole 4x3 steps.
 */
#include "base/four_by_three_area.h"

#include <algorithm>

PictureArea FourByThreeArea(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Example: 1920x1080 gives min(480, 360) = 360 steps, so the area is 1440x1080 at x 240, y 0.
    const int steps = std::min(width / kPictureAspectWidth, height / kPictureAspectHeight);
    if (steps <= 0)
        return PictureArea{0, 0, width, height};
    const int areaWidth = steps * kPictureAspectWidth;
    const int areaHeight = steps * kPictureAspectHeight;
    return PictureArea{(width - areaWidth) / 2, (height - areaHeight) / 2, areaWidth, areaHeight};
}

#include "controls/skin_scroll_geometry.h"

#include <algorithm>

namespace {

// Converts a computed pixel or position to int without overflowing: values
// this far out are clamped right after anyway.
int ToIntPart(double value)
{
    return static_cast<int>(std::clamp(value, -1.0e9, 1.0e9));
}

} // namespace

int SkinScrollGeometry::ClampThumbX(int thumbX) const
{
    if (thumbX + thumbWidth > clientWidth - arrowWidth)
        thumbX = clientWidth - thumbWidth - arrowWidth;
    if (thumbX < arrowWidth)
        thumbX = arrowWidth;
    return thumbX;
}

int SkinScrollGeometry::ThumbXFromPosition(int position, int range) const
{
    int thumbX = arrowWidth;
    if (range != 0) {
        const double pixelsPerPosition = static_cast<double>(TrackLength()) / range;
        thumbX = ToIntPart(position * pixelsPerPosition + 0.5) + arrowWidth;
    }
    return ClampThumbX(thumbX);
}

int SkinScrollGeometry::PositionFromThumbX(int thumbX, int range) const
{
    thumbX = ClampThumbX(thumbX);
    const int length = TrackLength();
    if (length <= 0)
        return 0; // no room to move: the only place is the start
    const double positionsPerPixel = static_cast<double>(range) / length;
    const int position = ToIntPart((thumbX - arrowWidth) * positionsPerPixel + 0.5);
    return std::clamp(position, 0, range);
}

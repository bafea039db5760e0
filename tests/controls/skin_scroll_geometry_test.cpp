// The thumb's place for a position and back, on the bars the program uses.
#include "controls/skin_scroll_geometry.h"

#include <gtest/gtest.h>

namespace {

// The strip's bar: 146 pixels, arrows 14, thumb 25, so the track is 93 long.
constexpr SkinScrollGeometry kStripBar{146, 14, 25};

TEST(SkinScrollGeometry, TrackLength)
{
    EXPECT_EQ(kStripBar.TrackLength(), 93);
    EXPECT_EQ((SkinScrollGeometry{646, 14, 25}).TrackLength(), 593);
}

TEST(SkinScrollGeometry, ThumbFromPosition)
{
    struct Case {
        int position, range, thumbX;
    };
    const Case cases[] = {
        {0, 1000, 14},    // left end
        {100, 1000, 23},  // one arrow step: 9.3 + 0.5 -> 9 pixels
        {200, 1000, 33},  // 18.6 + 0.5 -> 19
        {500, 1000, 61},  // 46.5 + 0.5 -> 47
        {999, 1000, 107}, // 92.9 -> 93: the right end already
        {1000, 1000, 107},
        {5000, 1000, 107}, // beyond the range: kept inside the track
        {-1, 1000, 14},
        {-500, 1000, 14},
        {0, 0, 14}, // range 0: left end
        {7, 0, 14},
        {1, 1, 107},
        {2147483647, 1, 107}, // absurd positions stay inside too
    };
    for (const Case& c : cases)
        EXPECT_EQ(kStripBar.ThumbXFromPosition(c.position, c.range), c.thumbX)
            << "position " << c.position << " of " << c.range;
}

TEST(SkinScrollGeometry, PositionFromThumb)
{
    struct Case {
        int thumbX, range, position;
    };
    const Case cases[] = {
        {14, 1000, 0},   {23, 1000, 97},   {61, 1000, 505}, {107, 1000, 1000},
        {0, 1000, 0},    // left of the track: clamped to its start
        {300, 1000, 1000}, // right of it: clamped to its end
        {60, 0, 0},      // range 0: always 0
        {60, 255, 126},  // (46 * 255 / 93) = 126.1
    };
    for (const Case& c : cases)
        EXPECT_EQ(kStripBar.PositionFromThumbX(c.thumbX, c.range), c.position)
            << "thumb at " << c.thumbX << " of range " << c.range;
}

TEST(SkinScrollGeometry, ClampKeepsTheThumbBetweenTheArrows)
{
    EXPECT_EQ(kStripBar.ClampThumbX(-50), 14);
    EXPECT_EQ(kStripBar.ClampThumbX(50), 50);
    EXPECT_EQ(kStripBar.ClampThumbX(108), 107);
    // A bar too short for its parts: the thumb stays after the left arrow and
    // positions are 0 (no division by a zero or negative track).
    constexpr SkinScrollGeometry tiny{40, 14, 25};
    EXPECT_EQ(tiny.ClampThumbX(0), 14);
    EXPECT_EQ(tiny.ClampThumbX(30), 14);
    EXPECT_EQ(tiny.PositionFromThumbX(30, 1000), 0);
    EXPECT_EQ(tiny.ThumbXFromPosition(1000, 1000), 14);
}

} // namespace

// Where the picture goes on a full screen: the largest exact 4:3 part,
// centred, whatever the screen's proportions.
#include "render/picture_area.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(PictureAreaTest, ScreensOfEveryShapeShowTheWholePictureCentred)
{
    struct Screen {
        wxSize size;
        wxRect area;
    } const screens[] = {
        {{1920, 1080}, {240, 0, 1440, 1080}},  // 16:9: bars at the sides
        {{2560, 1600}, {214, 0, 2132, 1599}},  // 16:10: 1600 rows are no whole number of 4:3 steps
        {{1280, 1024}, {0, 32, 1280, 960}},    // 5:4: bars above and below
        {{1366, 768}, {171, 0, 1024, 768}},
        {{1024, 768}, {0, 0, 1024, 768}},      // 4:3: all of it
        {{640, 480}, {0, 0, 640, 480}},
        {{1282, 1026}, {1, 33, 1280, 960}},    // a pixel over the screen each way (no window manager)
        {{3, 3}, {0, 0, 3, 3}},                // too small for one step: all of it
        {{0, 0}, {0, 0, 0, 0}},
    };
    for (const Screen& screen : screens)
        EXPECT_EQ(FourByThreeAreaIn(screen.size), screen.area) << screen.size.x << "x" << screen.size.y;
}

TEST(PictureAreaTest, AreaIsExactlyFourByThreeAndAsLargeAsFits)
{
    for (int width = 4; width <= 2600; width += 37)
        for (int height = 3; height <= 1700; height += 41) {
            const wxRect area = FourByThreeAreaIn(wxSize(width, height));
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            ASSERT_EQ(area.width * 3, area.height * 4);
            ASSERT_TRUE(wxRect(0, 0, width, height).Contains(area));
            // Centred: the bars on either side differ by a pixel at most.
            ASSERT_LE(std::abs(area.x - (width - area.GetRight() - 1)), 1);
            ASSERT_LE(std::abs(area.y - (height - area.GetBottom() - 1)), 1);
            // One more step would not fit.
            ASSERT_TRUE(area.width + 4 > width || area.height + 3 > height);
        }
}

} // namespace

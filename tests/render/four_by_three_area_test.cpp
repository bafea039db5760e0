// Where the picture goes on a full screen, and what a recording keeps of
// the view: the largest exact 4:3 part, centred, whatever the proportions.
#include "base/four_by_three_area.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(FourByThreeAreaTest, ScreensOfEveryShapeShowTheWholePictureCentred)
{
    struct Screen {
        int width, height;
        PictureArea area;
    } const screens[] = {
        {1920, 1080, {240, 0, 1440, 1080}},  // 16:9: bars at the sides
        {2560, 1600, {214, 0, 2132, 1599}},  // 16:10: 1600 rows are no whole number of 4:3 steps
        {1280, 1024, {0, 32, 1280, 960}},    // 5:4: bars above and below
        {1366, 768, {171, 0, 1024, 768}},
        {1024, 768, {0, 0, 1024, 768}},      // 4:3: all of it
        {640, 480, {0, 0, 640, 480}},
        {1282, 1026, {1, 33, 1280, 960}},    // a pixel over the screen each way (no window manager)
        {3, 3, {0, 0, 3, 3}},                // too small for one step: all of it
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Screen& screen : screens)
        EXPECT_EQ(FourByThreeArea(screen.width, screen.height), screen.area) << screen.width << "x" << screen.height;
}

TEST(FourByThreeAreaTest, AreaIsExactlyFourByThreeAndAsLargeAsFits)
{
    for (int width = 4; width <= 2600; width += 37)
        for (int height = 3; height <= 1700; height += 41) {
            const PictureArea area = FourByThreeArea(width, height);
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            ASSERT_EQ(area.width * 3, area.height * 4);
            ASSERT_TRUE(area.x >= 0 && area.y >= 0 && area.x + area.width <= width && area.y + area.height <= height);
            // Centred: the bars on either side differ by a pixel at most.
            ASSERT_LE(std::abs(area.x - (width - area.x - area.width)), 1);
            ASSERT_LE(std::abs(area.y - (height - area.y - area.height)), 1);
            // One more step would not fit.
            ASSERT_TRUE(area.width + 4 > width || area.height + 3 > height);
        }
}

} // namespace

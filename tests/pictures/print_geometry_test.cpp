// The picture's place on the printed page, for pages and pictures of the
// shapes that occur (and a page too small to hold anything).
#include "pictures/print_geometry.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct PlacementCase {
    const char* name;
    int pageWidth, pageHeight, pictureWidth, pictureHeight;
    PrintPlacement expected;
};

// Tests are listed by name (the default would print the case's bytes).
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class PlacePictureOnPageTest : public ::testing::TestWithParam<PlacementCase> {
};

} // namespace

TEST_P(PlacePictureOnPageTest, PlacesAsExpected)
{
    const PlacementCase& c = GetParam();
    const PrintPlacement p = PlacePictureOnPage(c.pageWidth, c.pageHeight, c.pictureWidth, c.pictureHeight);
    EXPECT_EQ(c.expected.x, p.x);
    EXPECT_EQ(c.expected.y, p.y);
    EXPECT_EQ(c.expected.width, p.width);
    EXPECT_EQ(c.expected.height, p.height);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PlacePictureOnPageTest,
    ::testing::Values(
        // scale = min(4700 / 480, 6500 / 640) = 9.7916...: width bound.
        PlacementCase{"TurnedPictureOn4800x6600", 4800, 6600, 480, 640, {50, 167, 4700, 6266}},
        // A4 at 300 dpi, upright and landscape; the vertical quotient of the
        // landscape case is 4.95833349 in single precision, which still
        // gives 2380 rows.
        PlacementCase{"TurnedPictureOnA4Upright", 2480, 3508, 480, 640, {50, 168, 2380, 3173}},
        PlacementCase{"PictureOnA4Landscape", 3508, 2480, 640, 480, {168, 50, 3173, 2380}},
        // A wide picture on upright paper: width bound, much room above and below.
        PlacementCase{"WidePictureOnA4Upright", 2480, 3508, 640, 480, {50, 862, 2380, 1785}},
        // Height bound: 1000 / 100 = 10 against 300 / 10 = 30.
        PlacementCase{"TallPictureOnWidePage", 400, 1100, 10, 100, {150, 50, 100, 1000}},
        // Small pictures are enlarged to fill the room, never left small.
        PlacementCase{"OnePixel", 300, 300, 1, 1, {50, 50, 200, 200}},
        // Odd sizes: halves are rounded down before subtracting.
        PlacementCase{"OddSizes", 301, 401, 3, 3, {50, 100, 201, 201}},
        // No room inside the margins, or no picture: nothing to draw.
        PlacementCase{"PageNoWiderThanTheMargins", 100, 3508, 640, 480, {0, 0, 0, 0}},
        PlacementCase{"EmptyPicture", 2480, 3508, 0, 480, {0, 0, 0, 0}}),
    CaseName());

// Thumbnails, the viewer's squeeze and grey pictures made colour.
#include "pictures/picture_resize.h"

#include "pictures/picture_image.h"

#include "picture_test_util.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every pixel says where it is: blue and green the column, red the row.
CPicture Labelled(int width, int height)
{
    return MakeFilledPicture(width, height, [](int x, int top) { return Bgr{x & 0xFF, x >> 8, top & 0xFF}; });
}

// The source index the nearest-neighbour rule picks: trunc(i / scale + 0.5)
// with 1 / scale in single precision.
int SourceIndex(int i, int dst, int src)
{
    const float inverse = 1.0f / (static_cast<float>(dst) / static_cast<float>(src));
    return static_cast<int>(static_cast<double>(i) * inverse + 0.5);
}

CPicture Grey(int width, int height)
{
    CPicture grey;
    grey.header.width = width;
    grey.header.height = height;
    grey.header.bitCount = 8;
    grey.header.clrUsed = 256;
    grey.pixels.assign(grey.RowBytes() * height, 0xEE);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            grey.Row(y)[x] = static_cast<std::uint8_t>(10 * x + y);
    return grey;
}

} // namespace

TEST(PictureResizeTest, ThumbnailsAre128By96WhateverTheProportions)
{
    for (const auto& size : {std::pair<int, int>{640, 480}, {1366, 768}, {320, 240}}) {
        const CPicture source = Labelled(size.first, size.second);
        const CPicture thumbnail = MakeThumbnail(source);
        ASSERT_EQ(128, thumbnail.Width());
        ASSERT_EQ(96, thumbnail.Height());
        ASSERT_EQ(24, thumbnail.header.bitCount);
        ASSERT_EQ(384u * 96, thumbnail.pixels.size());
        // Rows are counted in memory order (from the bottom) by the rule.
        for (int y : {0, 1, 50, 95})
            for (int x : {0, 1, 77, 127}) {
                const int sx = SourceIndex(x, 128, size.first);
                const int sy = SourceIndex(y, 96, size.second);
                const std::uint8_t* want = source.Row(sy) + 3 * sx;
                const std::uint8_t* got = thumbnail.Row(y) + 3 * x;
                ASSERT_TRUE(want[0] == got[0] && want[1] == got[1] && want[2] == got[2])
                    << size.first << "x" << size.second << " at " << x << "," << y;
            }
    }
}

TEST(PictureResizeTest, GreyPicturesResampleAsGreyAndExpandToColour)
{
    const CPicture grey = Grey(7, 5); // rows of 7 bytes padded to 8
    const CPicture wider = ResamplePicture(grey, 14, 5);
    ASSERT_EQ(8, wider.header.bitCount);
    ASSERT_EQ(16u * 5, wider.pixels.size());
    for (int x = 0; x < 14; ++x) {
        const int sx = SourceIndex(x, 14, 7);
        EXPECT_EQ(sx < 7 ? grey.Row(2)[sx] : 0, wider.Row(2)[x]) << x << ": outside the source is black";
    }

    CPicture colour = grey;
    ASSERT_TRUE(ExpandToBgr(colour));
    EXPECT_EQ(24, colour.header.bitCount);
    EXPECT_EQ(0u, colour.header.clrUsed);
    EXPECT_TRUE(colour.palette.empty());
    ASSERT_EQ(24u * 5, colour.pixels.size());
    EXPECT_EQ(63, PixelAt(colour, 6, 1).b) << "10 x 6 + 3 (row 3 from the bottom)";
    EXPECT_EQ(PixelAt(colour, 6, 1).g, PixelAt(colour, 6, 1).r);

    const CPicture thumbnail = MakeThumbnail(grey);
    EXPECT_EQ(24, thumbnail.header.bitCount) << "thumbnails are colour";
}

TEST(PictureResizeTest, PicturesItCannotResampleGiveNothing)
{
    EXPECT_TRUE(ResamplePicture(Labelled(100000, 1), 1, 1).IsEmpty()) << "scale factor below 0.0001";
    EXPECT_TRUE(ResamplePicture(Labelled(4, 4), 0, 4).IsEmpty());
    CPicture wrongDepth = Labelled(4, 4);
    wrongDepth.header.bitCount = 16;
    EXPECT_TRUE(ResamplePicture(wrongDepth, 2, 2).IsEmpty());
    CPicture shortRows = Labelled(4, 4);
    shortRows.pixels.resize(shortRows.pixels.size() - 1);
    EXPECT_TRUE(ResamplePicture(shortRows, 2, 2).IsEmpty()) << "never reads past the pixels";
}

TEST(PictureImageTest, ImagesAreUprightRgb)
{
    const CPicture picture = MakeFilledPicture(3, 2, [](int x, int top) { return Bgr{x, top, 200}; });
    const wxImage image = PictureToImage(picture);
    ASSERT_TRUE(image.IsOk());
    ASSERT_EQ(wxSize(3, 2), image.GetSize());
    EXPECT_EQ(200, image.GetRed(2, 1));
    EXPECT_EQ(1, image.GetGreen(2, 1)) << "row 1 from the top";
    EXPECT_EQ(2, image.GetBlue(2, 1));

    const wxImage grey = PictureToImage(Grey(7, 5));
    ASSERT_TRUE(grey.IsOk());
    EXPECT_EQ(10 * 6 + 4, grey.GetRed(6, 0)) << "the top row is the last in memory";
}

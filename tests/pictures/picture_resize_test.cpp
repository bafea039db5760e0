// Thumbnails, the viewer's squeeze and grey pictures made colour.
#include "pictures/picture_resize.h"

#include "pictures/picture_image.h"
#include "pictures/thumbnail_store.h"

#include "picture_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // Each thumbnail pixel is the mean of the part of the picture it covers:
    // on a picture that grows evenly to the right and downwards, the value
    // at that part's middle.
    for (const auto& size : {std::pair<int, int>{640, 480}, {1366, 768}, {320, 240}, {100, 50}}) {
        const int width = size.first, height = size.second;
        const CPicture source = MakeFilledPicture(
            width, height, [=](int x, int top) { return Bgr{0, top * 200 / (height - 1), x * 200 / (width - 1)}; });
        const CPicture thumbnail = MakeThumbnail(source);
        ASSERT_EQ(128, thumbnail.Width());
        ASSERT_EQ(96, thumbnail.Height());
        ASSERT_EQ(24, thumbnail.header.bitCount);
        ASSERT_EQ(384u * 96, thumbnail.pixels.size());
        for (int y : {0, 1, 50, 95})
            for (int x : {0, 1, 77, 127}) {
                const double middleX = (x + 0.5) * width / 128.0 - 0.5;
                const double middleY = (y + 0.5) * height / 96.0 - 0.5;
                const Bgr got = PixelAt(thumbnail, x, y);
                EXPECT_NEAR(middleX * 200 / (width - 1), got.r, 1.5) << width << "x" << height << " at " << x << "," << y;
                EXPECT_NEAR(middleY * 200 / (height - 1), got.g, 1.5) << width << "x" << height << " at " << x << "," << y;
            }
    }
}

TEST(PictureResizeTest, ThumbnailsKeepEveryThinLineAtTheScreensPixels)
{
    // Black lines one pixel wide, 13 apart, on white: each is at least a
    // fifth of the thumbnail pixels it falls in (a fainter line), and the
    // white between them stays white, at display scales 1 and 2 and through
    // the strip's store (kept as JPEG).
    constexpr int kWidth = 640, kHeight = 480, kSpacing = 13, kFirst = 7;
    for (const double scale : {1.0, 2.0})
        for (const bool upright : {true, false}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << (upright ? ", upright lines" : ", level lines"));
            const CPicture lines = MakeFilledPicture(kWidth, kHeight, [=](int x, int top) {
                const int at = upright ? x : top;
                return at % kSpacing == kFirst ? Bgr{0, 0, 0} : Bgr{255, 255, 255};
            });
            const ThumbnailSize size = ThumbnailSizeAt(scale);
            ASSERT_EQ(128 * scale, size.width);
            ASSERT_EQ(96 * scale, size.height);
            CThumbnailStore store;
            store.Add(MakeThumbnail(lines, size), size);
            const wxImage kept = store.Image(0);
            ASSERT_EQ(size.width, kept.GetWidth());
            ASSERT_EQ(size.height, kept.GetHeight());
            // The grey of thumbnail pixel i across the lines, half way along them.
            const auto grey = [&](int i) {
                return upright ? kept.GetGreen(i, size.height / 2) : kept.GetGreen(size.width / 2, i);
            };
            const double step = static_cast<double>(upright ? kWidth : kHeight) / (upright ? size.width : size.height);
            for (int at = kFirst; at < (upright ? kWidth : kHeight); at += kSpacing) {
                const int first = static_cast<int>(at / step), last = static_cast<int>((at + 1 - 1e-9) / step);
                int darkest = 255;
                for (int i = first; i <= last; ++i)
                    darkest = std::min(darkest, static_cast<int>(grey(i)));
                EXPECT_LE(darkest, 215) << "the line at " << at;
                const double between = at + kSpacing / 2.0;
                if (between < (upright ? kWidth : kHeight)) {
                    EXPECT_GE(grey(static_cast<int>(between / step)), 235) << "between the lines after " << at;
                }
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
    EXPECT_TRUE(MakeThumbnail(shortRows).IsEmpty()) << "nor does the thumbnail's averaging";
    EXPECT_TRUE(MakeThumbnail(wrongDepth).IsEmpty());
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

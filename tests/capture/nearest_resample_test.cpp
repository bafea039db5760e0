/*
 * Checks NearestResample and CNearestResampler on 24-bit pictures whose rows are padded to a
 * multiple of four bytes. Labelled stores each source pixel's own coordinates in it. The resampler
 * writes into a destination prefilled with 0x55. The parameterised test then compares every
 * destination pixel with the source pixel that its case's column and row maps pick, or with black
 * where a map answers -1. Separate tests cover refused scale factors and sizes, a negative source
 * stride and the padded row size.
 */
#include "base/nearest_resample.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// A picture whose every pixel tells where it came from: blue and green hold
// the column, red the row (low bits), so a wrong mapping shows at once.
struct Picture {
    int width;
    int height;
    // Bytes per row including padding, from PaddedRowBytes; row y starts at y * rowBytes.
    int rowBytes;
    std::vector<std::uint8_t> bytes;

    // Every byte, padding included, starts as fill, so tests can tell written bytes from untouched
    // ones.
    Picture(int w, int h, std::uint8_t fill = 0)
        : width(w), height(h), rowBytes(PaddedRowBytes(w)), bytes(static_cast<std::size_t>(rowBytes) * h, fill)
    {
    }
    // Three bytes per pixel, rows rowBytes apart; x and y are not bounds-checked.
    std::uint8_t* Pixel(int x, int y) { return &bytes[static_cast<std::size_t>(y) * rowBytes + x * 3]; }
};

Picture Labelled(int width, int height)
{
    // 0xEE survives only in the row padding, since the loop overwrites every pixel byte.
    Picture picture(width, height, 0xEE);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = picture.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x);
            // OR-ing in 0x80 keeps this byte nonzero, so no labelled pixel can equal the black
            // written where a map answers -1.
            p[1] = static_cast<std::uint8_t>(x >> 8 | 0x80);
            p[2] = static_cast<std::uint8_t>(y);
        }
    return picture;
}

// Source column/row for a destination column/row, or -1 for black.
using Map = std::function<int(int)>;

struct ResampleCase {
    const char* what;
    int srcWidth, srcHeight, dstWidth, dstHeight;
    // Columns and rows map independently: destination (x, y) expects source (column(x), row(y)).
    Map column, row;
};

void PrintTo(const ResampleCase& c, std::ostream* out) { *out << c.what; }

class NearestResampleTest : public testing::TestWithParam<ResampleCase> {};

TEST_P(NearestResampleTest, EveryPixelComesFromTheExpectedSourcePixel)
{
    const ResampleCase& c = GetParam();
    Picture source = Labelled(c.srcWidth, c.srcHeight);
    // 0x55 marks untouched bytes and is checked again in the row padding after the pixel
    // comparison.
    Picture dest(c.dstWidth, c.dstHeight, 0x55);
    ASSERT_TRUE(NearestResample(source.bytes.data(), c.srcWidth, c.srcHeight, dest.bytes.data(), c.dstWidth,
                                c.dstHeight));

    // Every mismatch is counted but only the first five are reported, so a wholly wrong mapping
    // does not flood the output.
    int wrong = 0;
    for (int y = 0; y < c.dstHeight; ++y)
        for (int x = 0; x < c.dstWidth; ++x) {
            const int sx = c.column(x);
            const int sy = c.row(y);
            const std::uint8_t* got = dest.Pixel(x, y);
            std::uint8_t want[3] = {0, 0, 0};
            // Either map answering -1 makes the whole expected pixel black.
            if (sx >= 0 && sy >= 0) {
                const std::uint8_t* from = source.Pixel(sx, sy);
                want[0] = from[0];
                want[1] = from[1];
                want[2] = from[2];
            }
            if (got[0] != want[0] || got[1] != want[1] || got[2] != want[2]) {
                if (++wrong <= 5)
                    ADD_FAILURE() << c.what << ": pixel (" << x << ", " << y << ") expected from (" << sx << ", "
                                  << sy << ")";
            }
        }
    EXPECT_EQ(wrong, 0);
    // Row padding is never written.
    for (int y = 0; y < c.dstHeight; ++y)
        for (int i = c.dstWidth * 3; i < dest.rowBytes; ++i)
            EXPECT_EQ(dest.bytes[static_cast<std::size_t>(y) * dest.rowBytes + i], 0x55);
}

// Destination index i reads source index 2i, e.g. 320 columns from 640 take 0, 2, ..., 638.
int Half(int i) { return 2 * i; }
int Same(int i) { return i; }
// Doubling: trunc(i / 2 + 0.5), black past the source's last index.
Map Doubled(int sourceCount)
{
    // For 320 -> 640: i = 0 gives 0, i = 1 and 2 give 1, i = 638 gives 319, and i = 639 gives 320,
    // past the last column, so -1 (black).
    return [sourceCount](int i) {
        const int s = (i + 1) / 2;
        return s < sourceCount ? s : -1;
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NearestResampleTest,
    testing::Values(ResampleCase{"640x480 to 320x240 takes even rows and columns", 640, 480, 320, 240, Half, Half},
                    ResampleCase{"320x240 to 640x480, last row and column black", 320, 240, 640, 480, Doubled(320),
                                 Doubled(240)},
                    ResampleCase{"same size is a copy", 320, 240, 320, 240, Same, Same},
                    ResampleCase{"height only, 480 to 240 rows", 320, 480, 320, 240, Same, Half},
                    ResampleCase{"height only, 120 to 240 rows", 320, 120, 320, 240, Same, Doubled(120)},
                    // 3 -> 5: ix = 1 / 1.6666666f = 0.6f, columns trunc(0.6x + 0.5) = 0 1 1 2 2;
                    // odd widths also exercise the 4-byte row padding.
                    ResampleCase{"odd factor 3x1 to 5x1", 3, 1, 5, 1,
                                 [](int x) { return std::vector<int>{0, 1, 1, 2, 2}[x]; }, Same}), CaseName());

TEST(NearestResample, WritesNothingWhenAScaleFactorIsTooSmall)
{
    // 100000 -> 1 column: the factor 0.00001 is below 0.0001.
    Picture source(100000, 1, 7);
    Picture dest(1, 1, 0x55);
    // A refused resample leaves the destination untouched: its only pixel keeps 0x55.
    EXPECT_FALSE(NearestResample(source.bytes.data(), 100000, 1, dest.bytes.data(), 1, 1));
    EXPECT_EQ(dest.bytes[0], 0x55);

    CNearestResampler resampler;
    EXPECT_FALSE(resampler.Prepare(320, -240, 320, 240)); // a negative height, as of a top-down bitmap
    EXPECT_FALSE(resampler.Prepare(0, 240, 320, 240));
    // Run after only failed Prepare calls must write nothing, so the byte still holds 0x55.
    resampler.Run(source.bytes.data(), 0, dest.bytes.data(), 0);
    EXPECT_EQ(dest.bytes[0], 0x55);
}

TEST(NearestResample, NegativeSourceStrideReadsRowsInReverse)
{
    // Row 0 of a bottom-up view of a top-down picture is the picture's last row.
    Picture source = Labelled(4, 4);
    Picture dest(4, 4);
    CNearestResampler resampler;
    ASSERT_TRUE(resampler.Prepare(4, 4, 4, 4));
    // Starting at row 3 with a negative stride makes destination row y read source row 3 - y,
    // which the red byte records.
    resampler.Run(source.Pixel(0, 3), -source.rowBytes, dest.bytes.data(), dest.rowBytes);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(dest.Pixel(0, y)[2], 3 - y);
}

TEST(NearestResample, PaddedRowBytesRoundsUpToFour)
{
    // Three bytes per pixel, rounded up to four: 320 * 3 = 960 already is; 1 -> 3 -> 4, 3 -> 9 ->
    // 12, 5 -> 15 -> 16.
    EXPECT_EQ(PaddedRowBytes(320), 960);
    EXPECT_EQ(PaddedRowBytes(1), 4);
    EXPECT_EQ(PaddedRowBytes(3), 12);
    EXPECT_EQ(PaddedRowBytes(5), 16);
}

} // namespace

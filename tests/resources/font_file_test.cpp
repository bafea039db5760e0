// The overlay font "512.fnt" as the build places it beside the program: a
// 512x512 32-bit TGA whose 16x16 cells hold the glyphs of set 0 and set 1.
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 512;
constexpr int kCell = 32;

class FontFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::ifstream in(std::string(MORFELLO_BUILD_DIR) + "/512.fnt", std::ios::binary);
        ASSERT_TRUE(in) << "512.fnt is not beside the program in " << MORFELLO_BUILD_DIR;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_EQ(18u + kSide * kSide * 4, bytes.size());
    }

    // Pixel (x, y), y counted from the top of the picture (rows are stored bottom-up).
    const std::uint8_t* Pixel(int x, int y) const
    {
        return &bytes[18 + (static_cast<size_t>(kSide - 1 - y) * kSide + x) * 4];
    }
    int Alpha(int x, int y) const { return Pixel(x, y)[3]; }

    // Ink of cell i (0..255) within the rectangle [x0, x1) x [y0, y1) of the cell.
    int Ink(int cell, int x0, int y0, int x1, int y1) const
    {
        const int cx = (cell % 16) * kCell, cy = (cell / 16) * kCell;
        int sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                sum += Alpha(cx + x, cy + y);
        return sum;
    }

    std::vector<std::uint8_t> bytes;
};

} // namespace

TEST_F(FontFileTest, HeaderIsUncompressedTrueColourWithAlpha)
{
    EXPECT_EQ(0, bytes[0]) << "no identification field";
    EXPECT_EQ(0, bytes[1]) << "no colour map";
    EXPECT_EQ(2, bytes[2]) << "uncompressed true colour";
    EXPECT_EQ(kSide, bytes[12] | (bytes[13] << 8));
    EXPECT_EQ(kSide, bytes[14] | (bytes[15] << 8));
    EXPECT_EQ(32, bytes[16]);
}

TEST_F(FontFileTest, GlyphsAreWhiteShapesInTheAlphaChannel)
{
    for (int y = 0; y < kSide; y += 7)
        for (int x = 0; x < kSide; x += 5) {
            const std::uint8_t* p = Pixel(x, y);
            ASSERT_EQ(255, p[0]);
            ASSERT_EQ(255, p[1]);
            ASSERT_EQ(255, p[2]);
        }
}

// Characters 33..126 have ink, the space and codes 127..159 none; set 1 (cells
// 128 on) repeats set 0; every glyph keeps clear of its cell's edges, so the
// neighbouring cells and the mipmaps of the texture never mix glyphs.
TEST_F(FontFileTest, CellsHoldTheCharactersOfBothSets)
{
    for (int i = 0; i < 128; ++i) {
        const int code = 32 + i;
        SCOPED_TRACE("character " + std::to_string(code));
        const int ink = Ink(i, 0, 0, kCell, kCell);
        if (code >= 33 && code <= 126)
            EXPECT_GT(ink, 255 * 4);
        else
            EXPECT_EQ(0, ink);
        EXPECT_EQ(0, Ink(i, 0, 0, kCell, 2) + Ink(i, 0, kCell - 2, kCell, kCell) +
                         Ink(i, 0, 0, 2, kCell) + Ink(i, kCell - 2, 0, kCell, kCell))
            << "ink at the cell's edge";
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
                ASSERT_EQ(Alpha((i % 16) * kCell + x, (i / 16) * kCell + y),
                          Alpha(((i + 128) % 16) * kCell + x, ((i + 128) / 16) * kCell + y));
    }
}

// Text starts where it is printed: the first character's ink begins at the
// cell's column 8 and the capitals' tops at row 5 or 6 (see the text layout).
TEST_F(FontFileTest, GlyphsSitWhereTheTextLayoutExpectsThem)
{
    const int cellH = 'H' - 32;
    EXPECT_EQ(0, Ink(cellH, 0, 0, 8, kCell)) << "no ink left of column 8";
    EXPECT_GT(Ink(cellH, 8, 0, 10, kCell), 0) << "ink starts at column 8";
    EXPECT_EQ(0, Ink(cellH, 0, 0, kCell, 5)) << "no ink above row 5";
    EXPECT_GT(Ink(cellH, 0, 5, kCell, 7), 0) << "the capital's top at row 5";
    EXPECT_EQ(0, Ink(cellH, 24, 0, kCell, kCell)) << "a glyph is at most 16 pixels wide";
}

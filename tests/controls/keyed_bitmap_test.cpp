// DrawKeyedBitmap: exactly the key colour is left out, every other pixel is
// copied unchanged, the source part and the cutting at the bitmap's edges.
#include "control_test_helpers.h"
#include "controls/keyed_bitmap.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <functional>

namespace {

const wxColour kBackground(200, 100, 50);

// Draws onto a fresh target of the background colour and returns what it shows.
wxImage DrawOnBackground(const wxSize& targetSize, const std::function<void(wxDC&)>& draw)
{
    wxBitmap target(SolidImage(targetSize.x, targetSize.y, kBackground));
    {
        wxMemoryDC dc(target);
        draw(dc);
    }
    return target.ConvertToImage();
}

// One row of pixels: the key colour, its nearest neighbours, and ordinary colours.
const wxColour kRow[] = {
    wxColour(0, 0, 0),     wxColour(0, 0, 1),       wxColour(1, 0, 0),   wxColour(0, 1, 0),
    wxColour(1, 1, 1),     wxColour(255, 255, 255), wxColour(64, 64, 64), wxColour(10, 20, 30),
};
constexpr int kRowLength = sizeof(kRow) / sizeof(kRow[0]);

wxImage RowImage()
{
    wxImage image = SolidImage(kRowLength, 2, *wxWHITE);
    for (int x = 0; x < kRowLength; ++x) {
        SetPixel(image, x, 0, kRow[x]);
        SetPixel(image, x, 1, kRow[x]);
    }
    return image;
}

TEST(KeyedBitmap, OnlyTheExactKeyColourIsLeftOut)
{
    struct Case {
        const char* name;
        wxColour key;
    };
    const Case cases[] = {
        {"black key (every use in the program)", wxColour(0, 0, 0)},
        {"a near-black key", wxColour(0, 0, 1)},
        {"a bright key", wxColour(255, 255, 255)},
    };
    const wxBitmap bitmap(RowImage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxImage shown = DrawOnBackground({kRowLength + 4, 4}, [&](wxDC& dc) {
            DrawKeyedBitmap(dc, 2, 1, kRowLength, 2, bitmap, 0, 0, c.key);
        });
        for (int y = 1; y <= 2; ++y)
            for (int x = 0; x < kRowLength; ++x) {
                const wxColour expected = kRow[x] == c.key ? kBackground : kRow[x];
                EXPECT_EQ(PixelOf(shown, x + 2, y), expected) << "pixel " << x << " row " << y;
            }
        // Nothing is drawn outside the part.
        EXPECT_EQ(PixelOf(shown, 1, 1), kBackground);
        EXPECT_EQ(PixelOf(shown, kRowLength + 2, 2), kBackground);
        EXPECT_EQ(PixelOf(shown, 3, 0), kBackground);
        EXPECT_EQ(PixelOf(shown, 3, 3), kBackground);
    }
}

TEST(KeyedBitmap, SourcePartAndCuttingAtTheBitmapEdge)
{
    // A 6 x 6 picture whose pixel (x, y) is RGB(10 + x, 20 + y, 200).
    wxImage image(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            SetPixel(image, x, y, wxColour(10 + x, 20 + y, 200));
    const wxBitmap bitmap(image);

    struct Case {
        const char* name;
        int x, y, width, height, sourceX, sourceY;
    };
    const Case cases[] = {
        {"inner part", 1, 1, 3, 2, 2, 3},
        {"part reaching past the right and bottom edges", 0, 0, 10, 10, 4, 4},
        {"part starting left of and above the bitmap", 3, 3, 4, 4, -2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxImage shown = DrawOnBackground({12, 12}, [&](wxDC& dc) {
            DrawKeyedBitmap(dc, c.x, c.y, c.width, c.height, bitmap, c.sourceX, c.sourceY, *wxBLACK);
        });
        for (int ty = 0; ty < 12; ++ty)
            for (int tx = 0; tx < 12; ++tx) {
                const int sx = tx - c.x + c.sourceX, sy = ty - c.y + c.sourceY;
                const bool inPart = tx >= c.x && tx < c.x + c.width && ty >= c.y && ty < c.y + c.height;
                const bool inBitmap = sx >= 0 && sx < 6 && sy >= 0 && sy < 6;
                const wxColour expected = inPart && inBitmap ? wxColour(10 + sx, 20 + sy, 200) : kBackground;
                ASSERT_EQ(PixelOf(shown, tx, ty), expected) << "at " << tx << ", " << ty;
            }
    }
}

TEST(KeyedBitmap, LeavesTheCallersBitmapAloneAndIgnoresNothingToDraw)
{
    wxBitmap bitmap(RowImage());
    const wxImage shown = DrawOnBackground({kRowLength, 2}, [&](wxDC& dc) {
        DrawKeyedBitmap(dc, 0, 0, kRowLength, 2, bitmap, 0, 0, *wxBLACK);
        // None of these draws anything (nor fails).
        DrawKeyedBitmap(dc, 0, 0, 0, 2, bitmap, 0, 0, *wxBLACK);
        DrawKeyedBitmap(dc, 0, 0, 4, 2, bitmap, 100, 0, *wxBLACK);
        DrawKeyedBitmap(dc, 0, 0, 4, 2, wxNullBitmap, 0, 0, *wxBLACK);
    });
    EXPECT_EQ(bitmap.GetMask(), nullptr);
    EXPECT_EQ(PixelOf(bitmap.ConvertToImage(), 0, 0), wxColour(0, 0, 0));
    EXPECT_EQ(PixelOf(shown, 0, 0), kBackground);
    EXPECT_EQ(PixelOf(shown, 1, 0), wxColour(0, 0, 1));
}

// The double-size artwork of a scaled display: a bitmap with a scale factor
// of 2 measures half its pixels, and a target of the same scale gets all of them.
TEST(KeyedBitmap, DoubleSizeArtIsDrawnWithEveryPixel)
{
    // 6 x 4 pixels, 3 x 2 logical; every pixel its own colour but one key pixel.
    wxImage art = SolidImage(6, 4, *wxWHITE);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            SetPixel(art, x, y, wxColour(10 + x, 20 + y, 200));
    SetPixel(art, 3, 1, *wxBLACK);
    const wxBitmap bitmap(art, -1, 2.0);
    ASSERT_EQ(wxSize(3, 2), bitmap.GetLogicalSize());

    wxBitmap target(SolidImage(10, 8, kBackground), -1, 2.0);
    {
        wxMemoryDC dc(target);
        DrawKeyedBitmap(dc, 1, 1, 3, 2, bitmap, 0, 0, *wxBLACK);
    }
    const wxImage shown = target.ConvertToImage();
    ASSERT_EQ(wxSize(10, 8), shown.GetSize());
    for (int ty = 0; ty < 8; ++ty)
        for (int tx = 0; tx < 10; ++tx) {
            const int sx = tx - 2, sy = ty - 2;
            const bool inArt = sx >= 0 && sx < 6 && sy >= 0 && sy < 4 && !(sx == 3 && sy == 1);
            const wxColour expected = inArt ? wxColour(10 + sx, 20 + sy, 200) : kBackground;
            ASSERT_EQ(PixelOf(shown, tx, ty), expected) << "at " << tx << ", " << ty;
        }
}

} // namespace

// The TGA reader on files written by another encoder (ImageMagick, see
// tests/data/make_image_fixtures.sh), on hand-made run-length data and on
// damaged or hostile files. No GL here: nothing is uploaded.
#include "render/image_reader.h"
#include "render/render_constants.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace ImageReaderConst;

namespace {

// Fixture folder under the test data directory given at build time; the trailing slash lets each
// case append a bare file name.
const std::string kTgaDir = std::string(MORFELLO_TEST_DATA_DIR) + "/tga/";

// One expected pixel, in red, green, blue, alpha order, which is the order the reader hands the
// channels out in.
struct Rgba { int r, g, b, a; };

// tests/data/tga/pixels_6x4.txt, listing row 0 first; ImageMagick stores the
// rows in that order, so listing row k is the k-th row the reader takes.
const Rgba kPixels[4][6] = {
    {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 128}, {0, 255, 255, 64}, {255, 0, 255, 32}},
    {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}},
    {{10, 20, 30, 200}, {10, 20, 30, 200}, {10, 20, 30, 200}, {40, 50, 60, 100}, {40, 50, 60, 100}, {40, 50, 60, 100}},
    {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}, {17, 18, 19, 20}, {21, 22, 23, 24}},
};

// Whole file as bytes, used to copy or cut a fixture; a file that cannot be opened gives an empty
// vector.
std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes a hand-made file into one temporary folder, made on the first call and shared by all
// later calls, and returns its path; reusing a name overwrites the earlier file.
std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    static const std::string folder = MakeTempFolder("tga");
    const std::string path = folder + "/" + name;
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the reader opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
}

// The 18-byte TGA header: identification length, colour map type, image type, nine zero bytes for
// the colour map fields and origin, width and height little-endian, bits per pixel and a zero
// descriptor byte; for example, width 4096 becomes the bytes 0x00, 0x10.
std::vector<std::uint8_t> Header(int type, int width, int height, int depth, int idLength = 0, int colourMapType = 0)
{
    return {static_cast<std::uint8_t>(idLength), static_cast<std::uint8_t>(colourMapType),
            static_cast<std::uint8_t>(type), 0, 0, 0, 0, 0, 0, 0, 0, 0,
            static_cast<std::uint8_t>(width & 0xFF), static_cast<std::uint8_t>(width >> 8),
            static_cast<std::uint8_t>(height & 0xFF), static_cast<std::uint8_t>(height >> 8),
            static_cast<std::uint8_t>(depth), 0};
}

struct ReadResult {
    bool ok;
    std::string output; // what the reader wrote on the standard output
};

// Runs the reader without uploading or mipmaps and returns its result with everything it printed,
// so refusals can be checked by their exact line.
ReadResult Read(const std::string& path, TextureRecord& record)
{
    // Each capture started here is ended by the GetCapturedStdout call below, whatever the reader
    // returns.
    testing::internal::CaptureStdout();
    const bool ok = ReadImageFile(path, record, /*uploadNow=*/false, /*mipmaps=*/false);
    return {ok, testing::internal::GetCapturedStdout()};
}

// What a record holds after any refused file: a 128 by 128 one-channel checkerboard, not marked
// loaded.
void ExpectCheckerboard(const TextureRecord& record)
{
    EXPECT_FALSE(record.loaded);
    EXPECT_EQ(128, record.width);
    EXPECT_EQ(128, record.height);
    EXPECT_EQ(1, record.components);
    // GL_LUMINANCE is cast so both sides of the comparison are GLenum.
    EXPECT_EQ(static_cast<GLenum>(GL_LUMINANCE), record.format);
    // ASSERT, so the indexed checks below cannot read past the pixels.
    ASSERT_EQ(128u * 128u, record.pixels.size());
    // Column j, row i: white where bit 4 of (i xor j) is clear.
    EXPECT_EQ(255, record.pixels[0]);
    EXPECT_EQ(0, record.pixels[16]);             // row 0, column 16
    EXPECT_EQ(0, record.pixels[16 * 128]);       // row 16, column 0
    // Row 16, column 16: 16 xor 16 is 0, so white.
    EXPECT_EQ(255, record.pixels[16 * 128 + 16]);
    // Row 127, column 127: 127 xor 127 is 0, so white.
    EXPECT_EQ(255, record.pixels[127 * 128 + 127]);
    EXPECT_EQ(0, record.pixels[40 * 128 + 20]);  // 40 ^ 20 = 60, bit 4 set
}

// The 6x4 fixture pixels as the record should hold them: rows resampled to 8x4.
void ExpectFixturePixels(const TextureRecord& record, bool alpha)
{
    // The size read from the file is kept beside the resampled size.
    ASSERT_EQ(6, record.sourceWidth);
    ASSERT_EQ(4, record.sourceHeight);
    ASSERT_EQ(8, record.width) << "6 is not a power of two: the nearest one is 8";
    ASSERT_EQ(4, record.height);
    // Bytes per pixel in the record: 4 with alpha, 3 without.
    const int n = alpha ? 4 : 3;
    // 8 by 4 pixels: 128 bytes with alpha, 96 without.
    ASSERT_EQ(static_cast<size_t>(8 * 4 * n), record.pixels.size());
    // Column 0 and the last column of each row keep the edge pixels exactly.
    for (int row = 0; row < 4; ++row)
        for (int column : {0, 7}) {
            // Column 7, the last resampled column, must equal source column 5, the last source
            // column; the height 4 is already a power of two, so each record row is one source
            // row.
            const Rgba want = kPixels[row][column == 0 ? 0 : 5];
            // Byte offset of the pixel; for example, row 2, column 7 with alpha gives (16 + 7) * 4
            // = 92.
            const std::uint8_t* got = &record.pixels[(row * 8 + column) * n];
            SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
            EXPECT_EQ(want.r, got[0]);
            EXPECT_EQ(want.g, got[1]);
            EXPECT_EQ(want.b, got[2]);
            if (alpha) {
                EXPECT_EQ(want.a, got[3]);
            }
        }
}

} // namespace

// TGA stores blue first; comparing with kPixels, which lists red first, shows the channels are
// swapped to red, green, blue for both the plain and the run-length fixtures.
TEST(TgaReaderTest, TrueColourFilesLoadInRedGreenBlueOrder)
{
    struct Case { const char* file; GLenum format; int components; };
    const Case cases[] = {
        {"rgba32.tga", GL_RGBA, 4}, {"rgba32_rle.tga", GL_RGBA, 4},
        {"rgb24.tga", GL_RGB, 3},   {"rgb24_rle.tga", GL_RGB, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TextureRecord record;
        const ReadResult result = Read(kTgaDir + c.file, record);
        EXPECT_TRUE(result.ok);
        // A successful read prints nothing.
        EXPECT_EQ("", result.output);
        EXPECT_TRUE(record.loaded);
        EXPECT_EQ(c.format, record.format);
        EXPECT_EQ(c.components, record.components);
        ExpectFixturePixels(record, c.components == 4);
    }
}

// Compares the whole pixel buffers, resampled columns included, not only the edge columns.
TEST(TgaReaderTest, RunLengthFileGivesTheSamePixelsAsUncompressed)
{
    for (const char* pair : {"rgba32", "rgb24"}) {
        SCOPED_TRACE(pair);
        TextureRecord plain, packed;
        // ASSERT matters here: two refused files would both hold the checkerboard and compare
        // equal.
        ASSERT_TRUE(Read(kTgaDir + pair + ".tga", plain).ok);
        ASSERT_TRUE(Read(kTgaDir + pair + "_rle.tga", packed).ok);
        EXPECT_EQ(plain.pixels, packed.pixels);
    }
}

// Runs and raw packets mixed, and a last run longer than the picture, whose
// extra pixels are dropped.
TEST(TgaReaderTest, HandMadePacketsDecodeAndStopAtTheEnd)
{
    // 4x2, 24 bits, stored blue-green-red.
    std::vector<std::uint8_t> file = Header(10, 4, 2, 24);
    // A packet byte with the high bit set is a run of (low seven bits + 1) copies of one pixel,
    // otherwise that many raw pixels follow: 0x82 gives 3, 0x01 gives 2, 0xFF gives 128. Only 8
    // pixels fit in 4 by 2, so 3 + 2 leave 3 for the last run.
    const std::vector<std::uint8_t> packets = {
        0x82, 0x00, 0x00, 0xFF,                    // run of 3: red
        0x01, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00,  // 2 raw: green, blue
        0xFF, 0x10, 0x20, 0x30,                    // run of 128 (only 3 fit): (48, 32, 16)
    };
    file.insert(file.end(), packets.begin(), packets.end());
    TextureRecord record;
    const ReadResult result = Read(WriteFile("mixed.tga", file), record);
    ASSERT_TRUE(result.ok) << result.output;
    // Red-first bytes; 4 by 2 needs no resampling, so these are the decoded pixels as they are.
    const std::vector<std::uint8_t> expected = {
        255, 0, 0,  255, 0, 0,  255, 0, 0,  0, 255, 0,
        0, 0, 255,  48, 32, 16,  48, 32, 16,  48, 32, 16,
    };
    EXPECT_EQ(expected, record.pixels);
    EXPECT_EQ(4, record.width);
    EXPECT_EQ(2, record.height);
}

// Refused files: the line on the standard output and the checkerboard.
TEST(TgaReaderTest, UnsupportedFilesAreRefusedWithTheirMessages)
{
    // The path is a std::string because most cases build their file while the table is filled.
    struct Case { const char* name; std::string path; const char* message; };
    // Full 16-bit data for 4 by 2 pixels (16 bytes), so this file is refused for its depth and not
    // for being short.
    const std::vector<std::uint8_t> pixels16(4 * 2 * 2, 0x55);
    // Takes the header by value and returns it with the data appended.
    auto withData = [&](std::vector<std::uint8_t> header, const std::vector<std::uint8_t>& data) {
        header.insert(header.end(), data.begin(), data.end());
        return header;
    };
    // Types 2, 10, 11 and 0 are uncompressed true colour, run-length true colour, run-length
    // greyscale and no image. Run-length greyscale gets the same message as plain greyscale. A
    // 65535-square file is refused for its size, while a 4096-square file passes that check and is
    // refused only when its pixel data runs out. A valid header under a .png name is refused for
    // its name.
    const Case cases[] = {
        {"greyscale (ImageMagick)", kTgaDir + "grey8.tga", kMsgGreyscale},
        {"colour-mapped (ImageMagick)", kTgaDir + "palette8.tga", kMsgColourMapped},
        {"16-bit uncompressed", WriteFile("rgb16.tga", withData(Header(2, 4, 2, 16), pixels16)), kMsgUnsupportedRgb},
        {"16-bit run-length", WriteFile("rgb16_rle.tga", withData(Header(10, 4, 2, 16), {0x87, 0x55, 0x55})),
         kMsgUnsupportedCompressedRgb},
        {"run-length greyscale", WriteFile("grey_rle.tga", withData(Header(11, 4, 2, 8), {0x87, 0x80})), kMsgGreyscale},
        {"no image data", WriteFile("type0.tga", Header(0, 4, 2, 24)), kMsgUnsupportedType},
        {"identification field", WriteFile("id.tga", withData(Header(2, 1, 1, 24, 3), {1, 2, 3, 4, 5, 6})),
         kMsgUnsupportedLayout},
        {"colour map with true colour", WriteFile("map.tga", withData(Header(2, 1, 1, 24, 0, 1), {1, 2, 3})),
         kMsgUnsupportedLayout},
        {"zero width", WriteFile("zero.tga", Header(2, 0, 4, 24)), kMsgUnsupportedSize},
        {"zero height", WriteFile("zero_h.tga", Header(10, 4, 0, 32)), kMsgUnsupportedSize},
        {"65535 x 65535", WriteFile("huge.tga", withData(Header(2, 65535, 65535, 32), {1, 2, 3, 4})),
         kMsgUnsupportedSize},
        {"4096 x 4096 claimed by a few bytes", WriteFile("big.tga", withData(Header(10, 4096, 4096, 32), {0xFF, 1, 2, 3, 4})),
         kMsgIncomplete},
        {"header cut short", WriteFile("short.tga", {0, 0, 2, 0, 0}), kMsgIncomplete},
        {"not a TGA name", WriteFile("picture.png", Header(2, 1, 1, 24)), kMsgUnknownFileType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureRecord record;
        const ReadResult result = Read(c.path, record);
        EXPECT_FALSE(result.ok);
        // Every refusal prints one line: the message, " - ", the path and a newline.
        EXPECT_EQ(std::string(c.message) + " - " + c.path + "\n", result.output);
        ExpectCheckerboard(record);
    }
}

// A missing file gets its own message, written out here as text, whatever its name or folder.
TEST(TgaReaderTest, MissingFileIsReportedOnTheStandardOutput)
{
    TextureRecord record;
    const ReadResult result = Read("no-such-folder/512.fnt", record);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ("File not found - no-such-folder/512.fnt\n", result.output);
    ExpectCheckerboard(record);
}

// A file that ends early is refused, not half filled with zeros.
TEST(TgaReaderTest, TruncatedFilesAreRefused)
{
    for (const char* name : {"rgba32.tga", "rgba32_rle.tga", "rgb24_rle.tga"}) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> bytes = ReadBytes(kTgaDir + name);
        // The cut leaves well over the 18-byte header, so each refusal comes from missing pixel
        // data.
        ASSERT_GT(bytes.size(), 40u);
        bytes.resize(bytes.size() - 10);
        const std::string path = WriteFile(std::string("cut_") + name, bytes);
        TextureRecord record;
        const ReadResult result = Read(path, record);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(std::string(kMsgIncomplete) + " - " + path + "\n", result.output);
        ExpectCheckerboard(record);
    }
}

// The same valid bytes under upper-case and mixed-case names, including a .fnt name, which the
// reader takes as a TGA.
TEST(TgaReaderTest, ExtensionIsComparedInLowerCase)
{
    const std::vector<std::uint8_t> bytes = ReadBytes(kTgaDir + "rgb24.tga");
    for (const char* name : {"UPPER.TGA", "font.Fnt"}) {
        SCOPED_TRACE(name);
        TextureRecord record;
        EXPECT_TRUE(Read(WriteFile(name, bytes), record).ok);
        EXPECT_TRUE(record.loaded);
    }
}

TEST(TgaReaderTest, PowerOfTwoSizes)
{
    // Source size, GL size limit, and the expected size.
    struct Case { int w, h, max, wantW, wantH; };
    const Case cases[] = {
        {512, 512, 4096, 512, 512},  // both powers of two: kept
        {2048, 16, 4096, 2048, 16},  // kept even above the resampling cap
        {6, 4, 4096, 8, 4},          // log2(6) = 2.58 rounds up
        {300, 200, 4096, 256, 256},  // 8.23 and 7.64
        {384, 64, 4096, 512, 64},    // 8.58 rounds up; 64 is recomputed and stays
        {3000, 100, 4096, 1024, 128}, // capped at 1024
        {3000, 100, 256, 256, 128},  // the GL limit first
        {1, 3, 4096, 1, 4},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        // Outputs start at 0, so a call that sets nothing fails.
        PowerOfTwoSize(c.w, c.h, c.max, w, h);
        EXPECT_EQ(c.wantW, w) << c.w << "x" << c.h;
        EXPECT_EQ(c.wantH, h) << c.w << "x" << c.h;
    }
}

TEST(TgaReaderTest, ResamplingKeepsFlatColoursAndCorners)
{
    // 3x2 RGB: left column red, others blue; a flat picture stays flat.
    const std::vector<std::uint8_t> source = {255, 0, 0, 0, 0, 255, 0, 0, 255,
                                              255, 0, 0, 0, 0, 255, 0, 0, 255};
    // 4 by 4 pixels at 3 bytes each: 48 bytes.
    std::vector<std::uint8_t> dest(4 * 4 * 3);
    ResamplePixels(source.data(), 3, 2, 3, dest.data(), 4, 4);
    // Top-left pixel: red 255, blue 0, like the source's top-left pixel.
    EXPECT_EQ(255, dest[0]);
    EXPECT_EQ(0, dest[2]);
    // Bottom-right pixel at byte (3 * 4 + 3) * 3 = 45: red 0, blue 255, like the source's
    // bottom-right pixel.
    EXPECT_EQ(0, dest[(3 * 4 + 3) * 3]);
    EXPECT_EQ(255, dest[(3 * 4 + 3) * 3 + 2]);
    // Byte 5 is the blue of the second pixel in a row; rows are 12 bytes apart.
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(dest[y * 12 + 5], dest[5]) << "every row alike: the rows of the source are alike";
}

// Pictures written as JPEG files and read back: what an independent reader
// (ImageMagick) sees in our files, round trips, row padding, grey pictures,
// and every kind of bad file the viewer may meet.
#include "pictures/picture_jpeg.h"

#include "picture_test_util.h"
#include "support/case_name.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <functional>
#include <ostream>

namespace {

class PictureJpegTest : public testing::Test {
protected:
    // Each test writes into its own fresh temporary folder.
    void SetUp() override { folder_ = MakeTempFolder("jpeg"); }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    std::string folder_;
};

// ImageMagick's reading of a file: "<quality> <sampling factors> <colour space>".
std::string IdentifyFile(const std::string& path)
{
    // Errors are sent to the captured output too, so a failure appears in the compared string
    // instead of as empty text.
    return CommandOutput("identify -format '%Q %[jpeg:sampling-factor] %[colorspace]' '" + path + "' 2>&1");
}

// ImageMagick's colour of one pixel, x and y counted from the top left.
std::string MagickPixel(const std::string& path, int x, int y)
{
    return CommandOutput("convert '" + path + "' -format '%[pixel:p{" + std::to_string(x) + "," +
                         std::to_string(y) + "}]' info: 2>&1");
}

// The offset of a marker's segment (0xFF, code) in a JPEG file; 0 when absent.
std::size_t FindMarker(const std::vector<std::uint8_t>& bytes, std::uint8_t code)
{
    // Starting at 2 skips the start-of-image marker. The first match wins, so a file with several
    // segments of the same kind gives the first one.
    for (std::size_t i = 2; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == code)
            return i;
    return 0;
}

} // namespace

TEST_F(PictureJpegTest, ColourFilesAreQuality85WithColourAtHalfWidth)
{
    const std::string path = Path("colour.jpg");
    ASSERT_TRUE(EncodeJpegFile(path, MakeGradientPicture(64, 48)));
    // "2x1,1x1,1x1" means the luminance is sampled at twice the horizontal rate of each colour
    // channel, so colour is kept at half width.
    EXPECT_EQ("85 2x1,1x1,1x1 sRGB", IdentifyFile(path));
}

TEST_F(PictureJpegTest, GreyPicturesAreWrittenAsGreyFiles)
{
    CPicture grey;
    grey.header.width = 6;
    grey.header.height = 4;
    grey.header.bitCount = 8;
    grey.header.clrUsed = 256;
    // The 0xEE fill sits in the two padding bytes of each row, so any padding read into the file
    // would show as stray grey.
    grey.pixels.assign(grey.RowBytes() * 4, 0xEE); // rows of 6 bytes padded to 8
    for (int top = 0; top < 4; ++top)
        std::memset(grey.Row(3 - top), top < 2 ? 255 : 0, 6); // white above, black below
    const std::string path = Path("grey.jpg");
    ASSERT_TRUE(EncodeJpegFile(path, grey));
    EXPECT_EQ("85 1x1 Gray", IdentifyFile(path));
    EXPECT_EQ("gray(255)", MagickPixel(path, 5, 0));
    // Either 0 or 1 is accepted, since the lossy round trip may lift black by one.
    EXPECT_TRUE(MagickPixel(path, 5, 3) == "gray(0)" || MagickPixel(path, 5, 3) == "gray(1)")
        << MagickPixel(path, 5, 3);
}

// The first row in memory is the bottom of the picture; the padding at the
// end of each row (642 x 3 = 1926 bytes, padded to 1928) is not picture.
TEST_F(PictureJpegTest, PaddedBottomUpRowsComeOutUprightAndWhole)
{
    const int width = 642, height = 32;
    const CPicture picture = MakeFilledPicture(width, height, [](int x, int top) {
        if (top < 16)
            return x < 321 ? Bgr{0, 0, 255} : Bgr{0, 255, 0}; // red | green above
        return x < 321 ? Bgr{255, 0, 0} : Bgr{255, 255, 255}; // blue | white below
    });
    // 642 * 3 is 1926, rounded up to a multiple of 4, which is 1928.
    ASSERT_EQ(1928u, picture.RowBytes());
    const std::string path = Path("padded.jpg");
    ASSERT_TRUE(EncodeJpegFile(path, picture));

    EXPECT_EQ("642 32", CommandOutput("identify -format '%w %h' '" + path + "'"));
    // The sample points sit 4 pixels in from the edges and away from the split at x = 321 and y =
    // 16, where compression blurs the colours. The expected strings are exact, so they rely on the
    // encoder giving the same output each run.
    EXPECT_EQ("srgb(254,0,0)", MagickPixel(path, 4, 4)) << "top left red";
    EXPECT_EQ("srgb(0,255,1)", MagickPixel(path, 637, 4)) << "top right green";
    EXPECT_EQ("srgb(0,0,254)", MagickPixel(path, 4, 28)) << "bottom left blue";
    // Padding bytes taken as pixels would shift the right-hand side of later rows, and the
    // bottom-right corner would no longer be white.
    EXPECT_EQ("srgb(255,255,255)", MagickPixel(path, 637, 28)) << "bottom right white, no padding bytes shifted in";
}

TEST_F(PictureJpegTest, RoundTripKeepsSizeLayoutAndColours)
{
    // The sizes cover a plain picture, one smaller than an 8 x 8 block, and one with padded rows
    // and an odd height.
    for (const auto& size : {std::pair<int, int>{640, 480}, {3, 3}, {642, 7}}) {
        SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
        const CPicture original = MakeGradientPicture(size.first, size.second);
        const std::string path = Path("round.jpg");
        ASSERT_TRUE(EncodeJpegFile(path, original));

        CPicture decoded;
        ASSERT_TRUE(DecodeJpegFile(path, decoded));
        // These checks are fields of a 40-byte bitmap info header: one plane, 24 bits, no
        // compression and no palette.
        EXPECT_EQ(40u, decoded.header.size);
        EXPECT_EQ(size.first, decoded.Width());
        EXPECT_EQ(size.second, decoded.Height()) << "positive: bottom-up";
        EXPECT_EQ(1, decoded.header.planes);
        EXPECT_EQ(24, decoded.header.bitCount);
        EXPECT_EQ(0u, decoded.header.compression);
        EXPECT_EQ(0u, decoded.header.clrUsed);
        EXPECT_TRUE(decoded.palette.empty());
        // The decoded rows must use the same padded stride as the original's rows.
        ASSERT_EQ(original.RowBytes() * size.second, decoded.pixels.size());
        for (int y = 0; y < size.second; ++y)
            for (int x = 0; x < size.first; ++x)
                ASSERT_TRUE(Near(PixelAt(original, x, y), PixelAt(decoded, x, y), 10))
                    << "at " << x << "," << y << ": " << ToText(PixelAt(original, x, y)) << " came back as "
                    << ToText(PixelAt(decoded, x, y));
    }
}

TEST_F(PictureJpegTest, GreyFileDecodesToEightBitsWithTheGreyPalette)
{
    CPicture picture;
    ASSERT_TRUE(DecodeJpegFile(FixturePath("white_over_black_grey.jpg"), picture)); // 5 x 6, ImageMagick's
    EXPECT_EQ(5, picture.Width());
    EXPECT_EQ(6, picture.Height());
    EXPECT_EQ(8, picture.header.bitCount);
    EXPECT_EQ(256u, picture.header.clrUsed);
    ASSERT_EQ(256u, picture.palette.size());
    for (std::uint32_t i = 0; i < 256; ++i)
        ASSERT_EQ(i | i << 8 | i << 16, picture.palette[i]) << "entry " << i << " is (i, i, i, 0)";
    ASSERT_EQ(8u * 6, picture.pixels.size()) << "rows of 5 bytes padded to 8";
    // Row(0) is the bottom row in memory. Limits of 6 and 249 allow for the lossy encoding.
    EXPECT_LE(picture.Row(0)[0], 6) << "the bottom row is black";
    EXPECT_GE(picture.Row(5)[4], 249) << "the top row is white";
}

TEST_F(PictureJpegTest, ProgressiveFilesReadLikeAnyOther)
{
    CPicture picture;
    ASSERT_TRUE(DecodeJpegFile(FixturePath("red_over_blue_progressive.jpg"), picture)); // 16 x 12, ImageMagick's
    EXPECT_EQ(16, picture.Width());
    EXPECT_EQ(12, picture.Height());
    EXPECT_EQ(24, picture.header.bitCount);
    // PixelAt counts y from the top: y = 2 lies in the red upper half and y = 9 in the blue lower
    // half.
    EXPECT_TRUE(Near({0, 0, 255}, PixelAt(picture, 8, 2))) << ToText(PixelAt(picture, 8, 2));
    EXPECT_TRUE(Near({255, 0, 0}, PixelAt(picture, 8, 9))) << ToText(PixelAt(picture, 8, 9));
}

// Files changed on disk or written by other programs: each is refused with no
// picture, none crashes or allocates what its header claims.
struct BadFileCase {
    // Printed as the case's description in test listings.
    const char* what;
    // Writes the bad file at path, starting from a good 64 x 48 file there.
    std::function<void(const std::string& path)> spoil;
};

// Shown in test listings instead of the case's bytes.
void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.what; }

class BadJpegFileTest : public PictureJpegTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadJpegFileTest, IsRefusedWithNoPicture)
{
    const std::string path = Path("bad.jpg");
    ASSERT_TRUE(EncodeJpegFile(path, MakeGradientPicture(64, 48)));
    GetParam().spoil(path);
    // The picture starts out filled, so the test shows that a failed decode clears what was there.
    CPicture picture = MakeGradientPicture(4, 4); // left over from before
    EXPECT_FALSE(DecodeJpegFile(path, picture));
    // A refused file must leave both no pixels and a zero width.
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_EQ(0, picture.Width());
}

namespace {

void Truncate(const std::string& path, std::size_t size)
{
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    // Shortening the byte vector drops the file's tail.
    bytes.resize(size);
    WriteBytes(path, bytes);
}

// Sets the frame header's height and width.
void SetDimensions(const std::string& path, int width, int height)
{
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    // The first baseline frame header is used. If none is found, the assertion ends this helper
    // early and the test fails.
    const std::size_t sof = FindMarker(bytes, 0xC0);
    ASSERT_GT(sof, 0u);
    // Height goes in bytes 5..6 and width in bytes 7..8, each high byte first, the same layout the
    // codec test patches.
    bytes[sof + 5] = static_cast<std::uint8_t>(height >> 8);
    bytes[sof + 6] = static_cast<std::uint8_t>(height);
    bytes[sof + 7] = static_cast<std::uint8_t>(width >> 8);
    bytes[sof + 8] = static_cast<std::uint8_t>(width);
    WriteBytes(path, bytes);
}

void Replace(const std::string& path, const std::string& fixture) { WriteBytes(path, ReadBytes(FixturePath(fixture))); }

} // namespace

// Each case starts from a good 64 x 48 file written by the test, and its lambda spoils that file
// in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadJpegFileTest,
    testing::Values(
        BadFileCase{"missing file", [](const std::string& path) { unlink(path.c_str()); }},
        BadFileCase{"empty file", [](const std::string& path) { Truncate(path, 0); }},
        BadFileCase{"cut inside the header", [](const std::string& path) { Truncate(path, 100); }},
        BadFileCase{"cut half way through the picture data",
                    [](const std::string& path) { Truncate(path, ReadBytes(path).size() / 2); }},
        BadFileCase{"cut just before its end marker",
                    [](const std::string& path) { Truncate(path, ReadBytes(path).size() - 2 - 40); }},
        BadFileCase{"picture data overwritten with noise",
                    [](const std::string& path) {
                        std::vector<std::uint8_t> bytes = ReadBytes(path);
                        const std::size_t scan = FindMarker(bytes, 0xDA);
                        ASSERT_GT(scan, 0u);
                        // A fixed seed makes the noise the same on every run.
                        std::uint32_t state = 12345;
                        // Starting 20 bytes past the scan marker leaves the scan header intact.
                        // Stopping 2 bytes short of the end keeps the end marker.
                        for (std::size_t i = scan + 20; i + 2 < bytes.size(); ++i) {
                            // A linear congruential step. The shift keeps its higher bits, which
                            // vary more than the low ones.
                            state = state * 1103515245u + 12345u;
                            bytes[i] = static_cast<std::uint8_t>(state >> 16);
                            if (bytes[i] == 0xFF) bytes[i] = 0xFE; // no stray markers: only the data is bad
                        }
                        WriteBytes(path, bytes);
                    }},
        BadFileCase{"Huffman tables wiped",
                    [](const std::string& path) {
                        std::vector<std::uint8_t> bytes = ReadBytes(path);
                        const std::size_t table = FindMarker(bytes, 0xC4);
                        ASSERT_GT(table, 0u);
                        // Keeps the marker and its length, then zeroes 36 bytes that begin with
                        // the table's class and its code counts.
                        std::fill(bytes.begin() + table + 4, bytes.begin() + table + 40, 0);
                        WriteBytes(path, bytes);
                    }},
        BadFileCase{"not a JPEG at all",
                    [](const std::string& path) { WriteBytes(path, ReadBytes(std::string(MORFELLO_TEST_DATA_DIR) + "/portrait.png")); }},
        BadFileCase{"CMYK file from another program",
                    [](const std::string& path) { Replace(path, "red_over_blue_cmyk.jpg"); }},
        BadFileCase{"header claiming 65500 x 65500",
                    [](const std::string& path) { SetDimensions(path, 65500, 65500); }},
        BadFileCase{"header claiming 20000 x 20000, above the pixel limit",
                    [](const std::string& path) { SetDimensions(path, 20000, 20000); }},
        BadFileCase{"header claiming 8000 x 6000, with data for 64 x 48",
                    [](const std::string& path) { SetDimensions(path, 8000, 6000); }},
        BadFileCase{"a 1 GB file (sparse), above the size limit",
                    [](const std::string& path) { ASSERT_EQ(0, truncate(path.c_str(), off_t(1) << 30)); }},
        BadFileCase{"a folder in the file's place",
                    [](const std::string& path) {
                        unlink(path.c_str());
                        // A directory at the path can be opened by name but not read as a file.
                        ASSERT_EQ(0, mkdir(path.c_str(), 0755));
                    }}),
    CaseName());

TEST_F(PictureJpegTest, PicturesThatCannotBeEncodedAreRefused)
{
    CPicture noPixels = MakeGradientPicture(8, 8);
    // The last row lacks one byte, so the encoder would read past the pixels if it did not check.
    noPixels.pixels.resize(noPixels.pixels.size() - 1); // one byte short of the last row
    CPicture wrongDepth = MakeGradientPicture(8, 8);
    wrongDepth.header.bitCount = 32;
    CPicture topDown = MakeGradientPicture(8, 8);
    // A negative height marks top-down rows, which the encoder does not accept.
    topDown.header.height = -8;
    const CPicture empty;
    for (const CPicture* picture : std::vector<const CPicture*>{&noPixels, &wrongDepth, &topDown, &empty}) {
        const std::string path = Path("refused.jpg");
        EXPECT_FALSE(EncodeJpegFile(path, *picture));
        // A refused picture leaves no file behind, not even a partial one.
        EXPECT_FALSE(FileExists(path));
    }
}

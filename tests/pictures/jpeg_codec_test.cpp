// The JPEG decoder on pictures written by ImageMagick (tests/data/jpeg), and
// on damaged and hostile data.
#include "base/jpeg_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace JpegCodec;

namespace {

std::vector<std::uint8_t> Fixture(const char* name)
{
    // An unopened file yields an empty vector, not an error, so a missing fixture shows up as a
    // failed decode.
    std::ifstream in(std::string(MORFELLO_TEST_DATA_DIR) + "/jpeg/" + name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// red_over_blue.jpg: 5x6, rows 0..2 (top) red, rows 3..5 blue.
const std::vector<std::uint8_t>& Colour()
{
    // Read once and then shared by every test in the program.
    static const std::vector<std::uint8_t> bytes = Fixture("red_over_blue.jpg");
    return bytes;
}

// JPEG is lossy, so channel values are compared with a tolerance of 6 either side.
bool Near(int want, int got) { return std::abs(want - got) <= 6; }

} // namespace

TEST(JpegCodecTest, HeaderGivesSizeAndChannels)
{
    JpegInfo info;
    ASSERT_TRUE(ReadJpegInfo(Colour().data(), Colour().size(), info));
    EXPECT_EQ(5, info.width);
    EXPECT_EQ(6, info.height);
    EXPECT_EQ(3, info.channels);
    const std::vector<std::uint8_t> grey = Fixture("white_over_black_grey.jpg");
    ASSERT_TRUE(ReadJpegInfo(grey.data(), grey.size(), info));
    EXPECT_EQ(1, info.channels);
}

// The program's picture layout: blue-green-red, bottom row first, rows padded to 4 bytes.
TEST(JpegCodecTest, DecodesIntoBottomUpBgrRowsPaddedToFourBytes)
{
    DecodedPicture picture;
    ASSERT_TRUE(DecodeJpeg(Colour().data(), Colour().size(), DecodeOptions(), picture));
    EXPECT_EQ(5, picture.width);
    EXPECT_EQ(6, picture.height);
    EXPECT_EQ(3, picture.bytesPerPixel);
    // 5 pixels of 3 bytes make 15 bytes, rounded up to the next multiple of 4, which is 16.
    ASSERT_EQ(16u, picture.rowBytes) << "15 bytes of pixels padded to 16";
    ASSERT_EQ(16u * 6, picture.pixels.size());
    const std::uint8_t* bottom = &picture.pixels[0];          // first row in memory: the bottom, blue
    // Row 5 starts at 5 * 16 = 80 and is last in memory, so it is the top row. The extra 4 * 3
    // bytes reach its fifth pixel.
    const std::uint8_t* top = &picture.pixels[5 * 16 + 4 * 3]; // last row, last pixel: red
    EXPECT_TRUE(Near(255, bottom[0]) && Near(0, bottom[1]) && Near(0, bottom[2]))
        << int(bottom[0]) << "," << int(bottom[1]) << "," << int(bottom[2]);
    EXPECT_TRUE(Near(0, top[0]) && Near(0, top[1]) && Near(255, top[2]))
        << int(top[0]) << "," << int(top[1]) << "," << int(top[2]);
}

TEST(JpegCodecTest, OtherLayoutsOnRequest)
{
    DecodeOptions options;
    options.format = PixelFormat::Rgb;
    options.order = RowOrder::TopDown;
    options.rowAlignment = 1;
    DecodedPicture picture;
    ASSERT_TRUE(DecodeJpeg(Colour().data(), Colour().size(), options, picture));
    ASSERT_EQ(15u, picture.rowBytes);
    // With top-down RGB rows and no padding, byte 0 is the red channel of the top-left pixel, and
    // byte 2 is its blue channel.
    EXPECT_TRUE(Near(255, picture.pixels[0]) && Near(0, picture.pixels[2])) << "top-left is red, as R, G, B";

    options.format = PixelFormat::Grey; // a colour picture decoded to its luminance
    ASSERT_TRUE(DecodeJpeg(Colour().data(), Colour().size(), options, picture));
    EXPECT_EQ(1, picture.bytesPerPixel);
    EXPECT_EQ(5u, picture.rowBytes);
    // 76 is roughly 0.299 * 255, the weight red carries in the luminance of a pure red pixel.
    EXPECT_TRUE(Near(76, picture.pixels[0])) << int(picture.pixels[0]) << ": red's luminance";
}

TEST(JpegCodecTest, GreyPictureDecodesToGreyOrColour)
{
    const std::vector<std::uint8_t> grey = Fixture("white_over_black_grey.jpg");
    DecodeOptions options;
    options.format = PixelFormat::Grey;
    DecodedPicture picture;
    ASSERT_TRUE(DecodeJpeg(grey.data(), grey.size(), options, picture));
    EXPECT_EQ(8u, picture.rowBytes) << "5 bytes padded to 8";
    EXPECT_TRUE(Near(0, picture.pixels[0])) << "bottom row black";
    // With 8-byte grey rows, offset 5 * 8 = 40 starts row 5, the last in memory and so the top of
    // the picture.
    EXPECT_TRUE(Near(255, picture.pixels[5 * 8])) << "top row white";

    options.format = PixelFormat::Bgr;
    ASSERT_TRUE(DecodeJpeg(grey.data(), grey.size(), options, picture));
    // Expanded to BGR, the rows are 16 bytes again, and offset 5 * 16 + 1 is the green of the top
    // row's first pixel, which should be white.
    EXPECT_TRUE(Near(255, picture.pixels[5 * 16 + 1]));
}

TEST(JpegCodecTest, DamagedAndHostileDataIsRefused)
{
    DecodedPicture picture;
    const std::vector<std::uint8_t> garbage(200, 0x42);
    EXPECT_FALSE(DecodeJpeg(garbage.data(), garbage.size(), DecodeOptions(), picture));
    EXPECT_FALSE(DecodeJpeg(nullptr, 0, DecodeOptions(), picture));

    // Data cut short inside the picture's scan decodes with a warning only:
    // refused unless asked for.
    std::vector<std::uint8_t> cut = Colour();
    size_t scan = 0;
    // The loop keeps overwriting scan, so it ends at the last start-of-scan marker in the file.
    for (size_t i = 0; i + 1 < cut.size(); ++i)
        if (cut[i] == 0xFF && cut[i + 1] == 0xDA) // start of scan
            scan = i;
    ASSERT_GT(scan, 0u);
    // Keeps the header and half of the bytes from the scan onwards.
    cut.resize(scan + (cut.size() - scan) / 2);
    EXPECT_FALSE(DecodeJpeg(cut.data(), cut.size(), DecodeOptions(), picture));
    // A refused decode leaves no pixels behind from the attempt.
    EXPECT_TRUE(picture.pixels.empty());
    DecodeOptions lenient;
    lenient.acceptWarnings = true;
    EXPECT_TRUE(DecodeJpeg(cut.data(), cut.size(), lenient, picture));

    // A frame header claiming 65500 x 65500 (the most the library reads) is
    // refused before allocating.
    std::vector<std::uint8_t> huge = Colour();
    bool patched = false;
    for (size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) { // start of frame: length, precision, height, width
            // In a baseline frame header, the two-byte length sits at i+2, the precision at i+4,
            // the height at i+5..6 and the width at i+7..8, each big-endian.
            huge[i + 5] = huge[i + 7] = 0xFF; // 65500 = 0xFFDC
            huge[i + 6] = huge[i + 8] = 0xDC;
            patched = true;
            break;
        }
    ASSERT_TRUE(patched);
    JpegInfo info;
    // The header alone still reads, so the refusal below comes from the size check, not from a
    // parse error.
    ASSERT_TRUE(ReadJpegInfo(huge.data(), huge.size(), info));
    EXPECT_EQ(65500, info.width);
    EXPECT_FALSE(DecodeJpeg(huge.data(), huge.size(), DecodeOptions(), picture));

    DecodeOptions small;
    // 5 x 6 makes 30 pixels, one over this limit.
    small.maxPixels = 29; // the picture has 30
    EXPECT_FALSE(DecodeJpeg(Colour().data(), Colour().size(), small, picture));
}

TEST(JpegCodecTest, DecodingIntoACallersBlock)
{
    JpegInfo info;
    ASSERT_TRUE(ReadJpegInfo(Colour().data(), Colour().size(), info));
    // 40 bytes stand in for a header. They and the 16 * 6 pixel bytes are filled with 0xEE so any
    // stray write shows.
    std::vector<std::uint8_t> block(40 + 16 * 6, 0xEE); // a header, then the pixels
    // The row stride of 16 matches the default padded BGR layout.
    ASSERT_TRUE(DecodeJpegInto(Colour().data(), Colour().size(), info, DecodeOptions(), block.data() + 40, 16));
    EXPECT_EQ(0xEE, block[39]) << "nothing written before the pixels";
    EXPECT_TRUE(Near(255, block[40])) << "bottom-left blue";
    // 14 bytes cannot hold 5 pixels of 3 bytes, so the call is refused.
    EXPECT_FALSE(DecodeJpegInto(Colour().data(), Colour().size(), info, DecodeOptions(), block.data(), 14))
        << "rows too short for the picture";
}

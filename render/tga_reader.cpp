/*
 * Reads uncompressed or run-length true-colour TGA files into a texture record. ReadTgaFile reads
 * and vets the 18-byte header, checks that the rest of the file can hold the pixels before
 * allocating, then fills a buffer with ReadUncompressed or ReadRunLength. Both readers swap each
 * pixel's first and third bytes, turning the file's blue-green-red order into red-green-blue.
 * Every failure goes through Fail, which reports it and leaves the MakeCheckerboard picture in the
 * record.
 */
#include "render/tga_reader.h"

#include "render/render_constants.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>

using namespace ImageReaderConst;

namespace {

// Deleter for the unique_ptr below, so the file is closed on every early return from ReadTgaFile.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr int kHeaderBytes = 18;
constexpr int kTypeColourMapped = 1;
constexpr int kTypeTrueColour = 2;
constexpr int kTypeGreyscale = 3;
constexpr int kTypeColourMappedRle = 9;
constexpr int kTypeTrueColourRle = 10;
constexpr int kTypeGreyscaleRle = 11;
// A packet header holds a count of 1 to 128 in its low seven bits, so one packet covers at most
// this many pixels.
constexpr int kMaxPacketPixels = 128;

struct TgaHeader {
    int idLength = 0;
    int colourMapType = 0;
    int imageType = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
};

// Fails only on a short read. Width and height are little-endian 16-bit fields: bytes 0x80 0x02
// give 640.
bool ReadHeader(std::FILE* file, TgaHeader& header)
{
    unsigned char b[kHeaderBytes];
    if (std::fread(b, 1, kHeaderBytes, file) != kHeaderBytes)
        return false;
    header.idLength = b[0];
    header.colourMapType = b[1];
    header.imageType = b[2];
    // bytes 3..11: colour map description and origin, not used
    header.width = b[12] | (b[13] << 8);
    header.height = b[14] | (b[15] << 8);
    header.depth = b[16];
    // byte 17, the image descriptor, is not used: rows are taken bottom-up
    return true;
}

// The GL format for a true-colour image of this type and depth, or the
// message that refuses it.
const char* CheckType(const TgaHeader& header, GLenum& format)
{
    // Colour-mapped and greyscale types are refused with their own messages; only types 2 and 10
    // fall through to choose a format.
    switch (header.imageType) {
    case kTypeColourMapped:
    case kTypeColourMappedRle:
        return kMsgColourMapped;
    case kTypeTrueColour:
        if (header.depth != 24 && header.depth != 32)
            return kMsgUnsupportedRgb;
        break;
    case kTypeGreyscale:
    case kTypeGreyscaleRle:
        return kMsgGreyscale;
    case kTypeTrueColourRle:
        if (header.depth != 24 && header.depth != 32)
            return kMsgUnsupportedCompressedRgb;
        break;
    default:
        return kMsgUnsupportedType;
    }
    // 32 bits carry alpha and give RGBA; 24 bits give RGB.
    format = header.depth == 32 ? GL_RGBA : GL_RGB;
    return nullptr;
}

// Measures from the current position to the end by seeking to the end and back. It returns -1 on
// any failed tell or seek, which the caller treats as too little data.
long RemainingBytes(std::FILE* file)
{
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(file);
    // The position must be restored, because the pixel readers continue from just after the
    // header.
    if (std::fseek(file, here, SEEK_SET) != 0 || end < here)
        return -1;
    return end - here;
}

// Whether the rest of the file can hold the picture at all: all of it for an
// uncompressed image, one packet header and pixel per 128 pixels for
// run-length data. Checked before allocating, so a short file with a large
// size in its header costs nothing.
bool FileCanHold(std::FILE* file, const TgaHeader& header, std::size_t dataSize, int bytesPerPixel)
{
    const long remaining = RemainingBytes(file);
    if (remaining < 0)
        return false;
    const std::size_t available = static_cast<std::size_t>(remaining);
    if (header.imageType == kTypeTrueColour)
        return available >= dataSize;
    // Worked case: a 640x480 24-bit run-length image gives 307200 pixels and 2400 packets, so at
    // least 2400 x 4 = 9600 bytes. That is the smallest possible encoding, with every packet a
    // full run.
    const std::size_t pixels = dataSize / bytesPerPixel;
    const std::size_t packets = (pixels + kMaxPacketPixels - 1) / kMaxPacketPixels;
    return available >= packets * (1 + bytesPerPixel);
}

// Bytes 0 and 2 are swapped; an alpha byte at 3 is left as it is.
void SwapRedAndBlue(std::uint8_t* pixel) { std::swap(pixel[0], pixel[2]); }

bool ReadUncompressed(std::FILE* file, std::vector<std::uint8_t>& data, int bytesPerPixel)
{
    // The whole block is read in one call, and any short read counts as incomplete.
    if (std::fread(data.data(), 1, data.size(), file) != data.size())
        return false;
    for (std::size_t i = 0; i < data.size(); i += bytesPerPixel)
        SwapRedAndBlue(&data[i]);
    return true;
}

// Run-length packets until the data is full. A packet that would run past the
// end of the data is cut short; the pixels beyond the end are dropped.
bool ReadRunLength(std::FILE* file, std::vector<std::uint8_t>& data, int bytesPerPixel)
{
    // Counts bytes, not pixels, and steps by bytesPerPixel.
    std::size_t filled = 0;
    std::uint8_t pixel[4];
    while (filled < data.size()) {
        const int packet = std::fgetc(file);
        if (packet == EOF)
            return false;
        // 0x00 gives one pixel and 0x7F gives 128.
        const int count = (packet & 0x7F) + 1;
        // With the high bit set, one pixel is repeated count times; with it clear, count literal
        // pixels follow.
        const bool run = (packet & 0x80) != 0;
        for (int i = 0; i < count; ++i) {
            if (i == 0 || !run) {
                if (std::fread(pixel, 1, bytesPerPixel, file) != static_cast<std::size_t>(bytesPerPixel))
                    return false;
                SwapRedAndBlue(pixel);
            }
            // Once the data is full, further pixels of a raw packet are still read, so the packet
            // is consumed, but they are not stored.
            if (filled < data.size()) {
                std::copy(pixel, pixel + bytesPerPixel, data.begin() + filled);
                filled += bytesPerPixel;
            }
        }
    }
    return true;
}

// The output is flushed so the message shows at once. It always returns false, so callers can
// return its result directly.
bool Fail(const char* message, const std::string& fileName, TextureRecord& record)
{
    std::printf("%s - %s\n", message, fileName.c_str());
    std::fflush(stdout);
    MakeCheckerboard(record);
    return false;
}

} // namespace

// One byte per pixel: white where (row xor column) has kFallbackSquareBit clear, black otherwise,
// which gives alternating squares.
void MakeCheckerboard(TextureRecord& record)
{
    record.width = record.height = kFallbackSide;
    record.sourceWidth = record.sourceHeight = kFallbackSide;
    record.components = 1;
    record.format = GL_LUMINANCE;
    // loaded stays false, so the record still says no TGA file was read.
    record.loaded = false;
    record.pixels.assign(static_cast<std::size_t>(kFallbackSide) * kFallbackSide, 0);
    for (int i = 0; i < kFallbackSide; ++i)
        for (int j = 0; j < kFallbackSide; ++j)
            record.pixels[i * kFallbackSide + j] = ((i ^ j) & kFallbackSquareBit) == 0 ? 255 : 0;
}

bool ReadTgaFile(const std::string& fileName, TextureRecord& record)
{
    record.pixels.clear();
    record.loaded = false;
    File file(std::fopen(fileName.c_str(), "rb"));
    if (!file)
        return Fail(kMsgFileNotFound, fileName, record);

    TgaHeader header;
    if (!ReadHeader(file.get(), header))
        return Fail(kMsgIncomplete, fileName, record);
    GLenum format = GL_RGB;
    if (const char* refused = CheckType(header, format))
        return Fail(refused, fileName, record);
    // The pixel data must follow the header directly.
    if (header.idLength != 0 || header.colourMapType != 0)
        return Fail(kMsgUnsupportedLayout, fileName, record);
    // Zero sizes are refused here, so dataSize below is never zero.
    if (header.width <= 0 || header.height <= 0 || header.width > kMaxImageSide ||
        header.height > kMaxImageSide)
        return Fail(kMsgUnsupportedSize, fileName, record);

    // CheckType lets through only 24 and 32 bits, so this is 3 or 4.
    const int bytesPerPixel = header.depth / 8;
    // Worked case: 256x256 at 32 bits gives 262144 bytes. The product is taken in size_t.
    const std::size_t dataSize = static_cast<std::size_t>(header.width) * header.height * bytesPerPixel;
    if (!FileCanHold(file.get(), header, dataSize, bytesPerPixel))
        return Fail(kMsgIncomplete, fileName, record);

    std::vector<std::uint8_t> data;
    try {
        data.assign(dataSize, 0);
    } catch (const std::bad_alloc&) {
        // A failed allocation is reported as an unsupported size rather than thrown.
        return Fail(kMsgUnsupportedSize, fileName, record);
    }
    const bool complete = header.imageType == kTypeTrueColour
                              ? ReadUncompressed(file.get(), data, bytesPerPixel)
                              : ReadRunLength(file.get(), data, bytesPerPixel);
    if (!complete)
        return Fail(kMsgIncomplete, fileName, record);
    // Nothing more is read, so the file is closed before the record is filled.
    file.reset();

    record.width = record.sourceWidth = header.width;
    record.height = record.sourceHeight = header.height;
    record.components = bytesPerPixel;
    record.format = format;
    // The record's sizes and pixels change only on success; every earlier return leaves the
    // checkerboard.
    record.pixels = std::move(data);
    record.loaded = true;
    return true;
}

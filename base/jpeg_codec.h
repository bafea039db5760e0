// JPEG coding with libjpeg-turbo (TurboJPEG), in one place for the whole
// program: the built-in pictures, the picture viewer and snapshots use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace JpegCodec {

// Layout of decoded pixels.
enum class PixelFormat {
    Bgr,  // 3 bytes per pixel: blue, green, red (the program's picture layout)
    Rgb,  // 3 bytes per pixel: red, green, blue
    Grey, // 1 byte per pixel: luminance
};

enum class RowOrder { TopDown, BottomUp };

// What a JPEG header says.
struct JpegInfo {
    int width = 0;
    int height = 0;
    int channels = 0; // 1 grey, 3 colour, 4 CMYK
};

// Pictures larger than this many pixels are refused rather than allocated: a
// damaged or hostile header may claim up to 65535 x 65535.
constexpr std::size_t kDefaultMaxPixels = std::size_t(1) << 26; // 67 million

struct DecodeOptions {
    PixelFormat format = PixelFormat::Bgr;
    RowOrder order = RowOrder::BottomUp;
    int rowAlignment = 4; // rows padded to a multiple of this many bytes (1 = no padding)
    std::size_t maxPixels = kDefaultMaxPixels;
    // A picture whose data ends early or is corrupt decodes with grey or
    // smeared parts and a warning from the library; it counts as a failure
    // unless this is set.
    bool acceptWarnings = false;
};

struct DecodedPicture {
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    std::size_t rowBytes = 0;
    std::vector<std::uint8_t> pixels; // rowBytes x height
};

int BytesPerPixel(PixelFormat format);

// Bytes of one row of width pixels, padded to a multiple of alignment (1, 2, 4, 8...).
std::size_t RowBytes(int width, int bytesPerPixel, int alignment);

// Reads the header of a JPEG picture in memory. False when it is not one.
bool ReadJpegInfo(const std::uint8_t* data, std::size_t size, JpegInfo& info);

// Decodes into a caller's buffer of at least rowBytes x info.height bytes,
// where info came from ReadJpegInfo on the same data. Lets a caller decode
// straight into a block that also holds a header.
bool DecodeJpegInto(const std::uint8_t* data, std::size_t size, const JpegInfo& info,
                    const DecodeOptions& options, std::uint8_t* dest, std::size_t rowBytes);

// Reads the header, allocates and decodes. False (and an empty picture) on a
// damaged picture, a conversion the library cannot do (CMYK to colour), a
// picture above options.maxPixels, or when memory runs out.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, const DecodeOptions& options,
                DecodedPicture& picture);

// --- Encoding ---

// How the colour of an encoded picture is sampled.
enum class Sampling {
    Colour422, // full luminance, colour at half the width (2x1, 1x1, 1x1)
    Grey,      // luminance only; the source must be PixelFormat::Grey
};

struct EncodeOptions {
    PixelFormat format = PixelFormat::Bgr;
    RowOrder order = RowOrder::BottomUp;
    int quality = 85;
    Sampling sampling = Sampling::Colour422;
};

struct JpegBufferFree {
    void operator()(unsigned char* buffer) const;
};

// A JPEG file's bytes, held in the library's own buffer.
struct EncodedJpeg {
    std::unique_ptr<unsigned char, JpegBufferFree> data;
    std::size_t size = 0;
};

// Encodes width x height pixels whose rows are rowBytes apart (padding
// allowed). False, with nothing in out, when the library refuses (a size it
// cannot take, a grey sampling for colour pixels) or memory runs out.
bool EncodeJpeg(const std::uint8_t* pixels, int width, int height, std::size_t rowBytes,
                const EncodeOptions& options, EncodedJpeg& out);

} // namespace JpegCodec

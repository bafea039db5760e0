/*
 * Wraps TurboJPEG for coding JPEG pictures in memory. ReadJpegInfo reads the header, and
 * DecodeJpegInto decodes into a buffer the caller lays out. DecodeJpeg joins the two, checking the
 * pixel limit and allocating in between. Each coding call opens its own library handle, which
 * Handle destroys on every return, and every failure is reported as false.
 */
#include "base/jpeg_codec.h"

#include <turbojpeg.h>

#include <climits>
#include <memory>
#include <new>
#include <utility>

namespace JpegCodec {

namespace {

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

int TurboFormat(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Bgr: return TJPF_BGR;
    case PixelFormat::Rgb: return TJPF_RGB;
    case PixelFormat::Grey: return TJPF_GRAY;
    }
    // A value outside the enum falls back to BGR.
    return TJPF_BGR;
}

// The library takes sizes as unsigned long and pitches as int.
bool FitsLibrary(std::size_t size) { return size > 0 && size <= ULONG_MAX; }

} // namespace

int BytesPerPixel(PixelFormat format) { return format == PixelFormat::Grey ? 1 : 3; }

std::size_t RowBytes(int width, int bytesPerPixel, int alignment)
{
    const std::size_t bytes = static_cast<std::size_t>(width) * bytesPerPixel;
    const std::size_t align = alignment > 1 ? static_cast<std::size_t>(alignment) : 1;
    // Rounds up to the alignment: width 3 at 3 bytes per pixel is 9 bytes, which becomes 12 at
    // alignment 4.
    return (bytes + align - 1) / align * align;
}

bool ReadJpegInfo(const std::uint8_t* data, std::size_t size, JpegInfo& info)
{
    // The info is reset first, so a false return leaves it zeroed.
    info = JpegInfo();
    if (!data || !FitsLibrary(size))
        return false;
    Handle handle(tjInitDecompress());
    if (!handle)
        return false;
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(handle.get(), data, static_cast<unsigned long>(size), &width, &height,
                            &subsampling, &colourspace) != 0)
        return false;
    if (width <= 0 || height <= 0)
        return false;
    info.width = width;
    info.height = height;
    // Grey gives 1 channel, CMYK or YCCK gives 4, and any other colourspace gives 3.
    info.channels = colourspace == TJCS_GRAY ? 1 : (colourspace == TJCS_CMYK || colourspace == TJCS_YCCK) ? 4 : 3;
    return true;
}

bool DecodeJpegInto(const std::uint8_t* data, std::size_t size, const JpegInfo& info,
                    const DecodeOptions& options, std::uint8_t* dest, std::size_t rowBytes)
{
    if (!data || !dest || !FitsLibrary(size) || info.width <= 0 || info.height <= 0)
        return false;
    // The unpadded row is the least allowed, and the pitch must fit the library's int.
    if (rowBytes < RowBytes(info.width, BytesPerPixel(options.format), 1) || rowBytes > INT_MAX)
        return false;
    Handle handle(tjInitDecompress());
    if (!handle)
        return false;
    // A progressive file may hold thousands of scans, each a pass over the
    // whole picture: more than any encoder writes means a hostile file.
    int flags = TJFLAG_LIMITSCANS;
    // Bottom-up puts the picture's last row first in dest.
    if (options.order == RowOrder::BottomUp)
        flags |= TJFLAG_BOTTOMUP;
    // A warning fails the decode anyway: stop at once rather than decoding
    // the rest of a damaged picture.
    if (!options.acceptWarnings)
        flags |= TJFLAG_STOPONWARNING;
    const int result = tjDecompress2(handle.get(), data, static_cast<unsigned long>(size), dest,
                                     info.width, static_cast<int>(rowBytes), info.height,
                                     TurboFormat(options.format), flags);
    if (result == 0)
        return true;
    // A warning counts as success only when acceptWarnings is set; any other error is a failure.
    return options.acceptWarnings && tjGetErrorCode(handle.get()) == TJERR_WARNING;
}

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, const DecodeOptions& options,
                DecodedPicture& picture)
{
    picture = DecodedPicture();
    JpegInfo info;
    if (!ReadJpegInfo(data, size, info))
        return false;
    // The product is taken in size_t, so 65535x65535 cannot overflow int.
    const std::size_t pixelCount = static_cast<std::size_t>(info.width) * info.height;
    if (pixelCount > options.maxPixels)
        return false;
    const int bytesPerPixel = BytesPerPixel(options.format);
    const std::size_t rowBytes = RowBytes(info.width, bytesPerPixel, options.rowAlignment);
    std::vector<std::uint8_t> pixels;
    try {
        // A failed allocation returns false instead of throwing.
        pixels.resize(rowBytes * info.height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!DecodeJpegInto(data, size, info, options, pixels.data(), rowBytes))
        return false;
    // The picture is filled only after a good decode, so any failure leaves it empty from the
    // reset above.
    picture.width = info.width;
    picture.height = info.height;
    picture.bytesPerPixel = bytesPerPixel;
    picture.rowBytes = rowBytes;
    picture.pixels = std::move(pixels);
    return true;
}

void JpegBufferFree::operator()(unsigned char* buffer) const { tjFree(buffer); }

bool EncodeJpeg(const std::uint8_t* pixels, int width, int height, std::size_t rowBytes,
                const EncodeOptions& options, EncodedJpeg& out)
{
    out = EncodedJpeg();
    if (!pixels || width <= 0 || height <= 0 || rowBytes > INT_MAX)
        return false;
    if (rowBytes < RowBytes(width, BytesPerPixel(options.format), 1))
        return false;
    const bool grey = options.sampling == Sampling::Grey;
    // Grey sampling needs grey pixels and the other way round; a mismatch is refused before the
    // library is called.
    if (grey != (options.format == PixelFormat::Grey))
        return false;
    Handle handle(tjInitCompress());
    if (!handle)
        return false;
    int flags = 0;
    if (options.order == RowOrder::BottomUp)
        flags |= TJFLAG_BOTTOMUP;
    unsigned char* buffer = nullptr; // the library allocates, and grows it as needed
    unsigned long size = 0;
    // Colour is always encoded at 4:2:2.
    const int result = tjCompress2(handle.get(), pixels, width, static_cast<int>(rowBytes), height,
                                   TurboFormat(options.format), &buffer, &size,
                                   grey ? TJSAMP_GRAY : TJSAMP_422, options.quality, flags);
    // The buffer is owned at once, so anything the library allocated is freed even when the call
    // fails.
    std::unique_ptr<unsigned char, JpegBufferFree> owned(buffer);
    if (result != 0 || size == 0)
        return false;
    out.data = std::move(owned);
    out.size = size;
    return true;
}

} // namespace JpegCodec

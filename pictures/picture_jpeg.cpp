/*
 * Converts pictures to and from JPEG through JpegCodec. Encoding checks the depth and that every
 * row is present, then picks the pixel format and sampling by depth; EncodeJpegFile writes the
 * result with WriteFileReplacing. Decoding reads the whole file under a size cap and reads the
 * header, then checks channels and pixel count before any pixel memory is taken. It decodes into a
 * fresh bottom-up picture that replaces the caller's only on success.
 */
#include "pictures/picture_jpeg.h"

#include "pictures/picture_constants.h"
#include "pictures/staged_file.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every return path of ReadWholeFile, the early ones included; a failed
// open leaves a negative fd, which is not closed.
struct FileCloser {
    int fd;
    ~FileCloser()
    {
        if (fd >= 0)
            close(fd);
    }
};

// Entry i has blue, green and red all equal to i, so entry 128 gives 0x808080.
std::vector<std::uint32_t> GreyPalette()
{
    std::vector<std::uint32_t> palette(256);
    for (std::uint32_t i = 0; i < 256; ++i)
        palette[i] = i | i << 8 | i << 16; // blue, green, red = i; the fourth byte 0
    return palette;
}

} // namespace

bool EncodePictureJpeg(const CPicture& picture, JpegCodec::EncodedJpeg& out)
{
    // Reset first, so every false return leaves an empty result.
    out = JpegCodec::EncodedJpeg();
    const int bits = picture.header.bitCount;
    if ((bits != 24 && bits != 8) || picture.Width() <= 0 || picture.Height() <= 0)
        return false;
    // Dividing instead of multiplying cannot overflow and counts whole rows only: with RowBytes 12
    // and 35 bytes of pixels there are 2 rows, so a picture of height 3 is refused.
    if (picture.pixels.size() / picture.RowBytes() < static_cast<std::size_t>(picture.Height()))
        return false;
    JpegCodec::EncodeOptions options;
    options.order = JpegCodec::RowOrder::BottomUp;
    options.quality = PictureConst::kJpegQuality;
    if (bits == 24) {
        options.format = JpegCodec::PixelFormat::Bgr;
        options.sampling = JpegCodec::Sampling::Colour422;
    } else {
        options.format = JpegCodec::PixelFormat::Grey;
        options.sampling = JpegCodec::Sampling::Grey;
    }
    // RowBytes is passed as the stride, so padding at the end of each row is skipped.
    return JpegCodec::EncodeJpeg(picture.pixels.data(), picture.Width(), picture.Height(), picture.RowBytes(),
                                 options, out);
}

bool EncodeJpegFile(const std::string& path, const CPicture& picture)
{
    JpegCodec::EncodedJpeg jpeg;
    // Nothing is written when encoding fails, because && stops at the first false.
    return EncodePictureJpeg(picture, jpeg) && WriteFileReplacing(path, jpeg.data.get(), jpeg.size);
}

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes)
{
    // Every false return leaves bytes empty: cleared here, a failed resize leaves it unchanged,
    // and a read of nothing trims it to 0.
    bytes.clear();
    FileCloser file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        return false;
    struct stat status;
    // Only regular files pass; a directory, pipe or device has no st_size that gives its length.
    if (fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // The comparison is made in uintmax_t, so a size beyond size_t's range is refused rather than
    // cut short by the cast below.
    if (status.st_size <= 0 || static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        return false;
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = read(file.fd, bytes.data() + done, size - done);
        // A read broken by a signal is retried; any other error or end of file ends the loop.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // the file shrank meanwhile: keep what there is
        done += static_cast<std::size_t>(got);
    }
    // Trimmed to the bytes actually read, which may be fewer than st_size said.
    bytes.resize(done);
    return done > 0;
}

bool DecodeJpegFile(const std::string& path, CPicture& picture)
{
    // The picture is built in a separate object and moved in only at the end, so every failure
    // leaves this empty picture.
    picture = CPicture();
    std::vector<std::uint8_t> file;
    if (!ReadWholeFile(path, PictureConst::kMaxJpegFileBytes, file))
        return false;
    JpegCodec::JpegInfo info;
    if (!JpegCodec::ReadJpegInfo(file.data(), file.size(), info))
        return false;
    if (info.channels != 1 && info.channels != 3)
        return false; // CMYK: the library has no conversion to our colours
    // The product is taken in size_t before anything is allocated: 1000 x 1000 gives 1,000,000
    // pixels, compared with the limit.
    if (static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) > PictureConst::kMaxJpegPixels)
        return false;

    CPicture decoded;
    const bool grey = info.channels == 1;
    decoded.header.width = info.width;
    decoded.header.height = info.height; // positive: bottom-up
    decoded.header.bitCount = grey ? 8 : 24;
    decoded.header.clrUsed = grey ? 256 : 0;
    // RowBytes depends on the header fields set just above, so they must come first.
    const std::size_t rowBytes = decoded.RowBytes();
    try {
        decoded.pixels.resize(rowBytes * static_cast<std::size_t>(info.height));
        if (grey)
            decoded.palette = GreyPalette();
    } catch (const std::bad_alloc&) {
        return false;
    }
    JpegCodec::DecodeOptions options;
    options.format = grey ? JpegCodec::PixelFormat::Grey : JpegCodec::PixelFormat::Bgr;
    options.order = JpegCodec::RowOrder::BottomUp;
    // The decoder writes rows at the rowBytes stride given below, aligned to 4 bytes, bottom row
    // first like the picture.
    options.rowAlignment = 4;
    // The pixel limit is given to the decoder too, so it applies a bound of its own.
    options.maxPixels = PictureConst::kMaxJpegPixels;
    if (!JpegCodec::DecodeJpegInto(file.data(), file.size(), info, options, decoded.pixels.data(), rowBytes))
        return false;
    picture = std::move(decoded);
    return true;
}

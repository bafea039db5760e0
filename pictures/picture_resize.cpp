/*
 * Resizes pictures and converts their depth. ResamplePicture makes a nearest-neighbour copy at the
 * same depth through CNearestResampler. ExpandToBgr turns 8-bit pictures into 24-bit through their
 * palette. MakeThumbnail area-averages a colour copy, made colour first when needed, to the size
 * ThumbnailSizeAt derives from the display scale. HasAllRows guards each of these against a short
 * pixel buffer.
 */
#include "pictures/picture_resize.h"

#include "base/display_scale.h"
#include "base/nearest_resample.h"
#include "pictures/area_average.h"
#include "pictures/picture_constants.h"

#include <new>
#include <utility>

namespace {

// Width and height are checked first, so RowBytes is asked only for a positive size; the division
// counts whole rows only.
bool HasAllRows(const CPicture& picture)
{
    return picture.Width() > 0 && picture.Height() > 0 &&
           picture.pixels.size() / picture.RowBytes() >= static_cast<std::size_t>(picture.Height());
}

} // namespace

CPicture ResamplePicture(const CPicture& picture, int width, int height)
{
    const int bytesPerPixel = picture.BytesPerPixel();
    if ((bytesPerPixel != 3 && bytesPerPixel != 1) || !HasAllRows(picture) || width <= 0 || height <= 0)
        return CPicture();
    CNearestResampler resampler;
    // The resampler is prepared before anything is allocated, and it may refuse the pair of sizes.
    if (!resampler.Prepare(picture.Width(), picture.Height(), width, height, bytesPerPixel))
        return CPicture();

    CPicture result;
    result.header = picture.header;
    result.header.width = width;
    result.header.height = height;
    const std::size_t bytes = result.RowBytes() * static_cast<std::size_t>(height);
    // The header's image size is kept equal to the new buffer.
    result.header.sizeImage = static_cast<std::uint32_t>(bytes);
    try {
        // Both the palette copy and the resize may throw, so both sit inside the try; an 8-bit
        // copy keeps its colours.
        result.palette = picture.palette;
        result.pixels.resize(bytes);
    } catch (const std::bad_alloc&) {
        return CPicture();
    }
    resampler.Run(picture.pixels.data(), static_cast<std::ptrdiff_t>(picture.RowBytes()), result.pixels.data(),
                  static_cast<std::ptrdiff_t>(result.RowBytes()));
    return result;
}

bool ExpandToBgr(CPicture& picture)
{
    if (picture.header.bitCount == 24)
        return true;
    if (picture.header.bitCount != 8 || !HasAllRows(picture))
        return false;
    CPicture colour = CPicture::MakeBgr(picture.Width(), picture.Height());
    if (colour.IsEmpty())
        return false;
    // The palette is used only with exactly 256 entries; otherwise each index becomes a grey of
    // that level. Entries hold blue in the low byte, then green, then red.
    const bool hasPalette = picture.palette.size() == 256;
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* in = picture.Row(y);
        std::uint8_t* out = colour.Row(y);
        for (int x = 0; x < picture.Width(); ++x, out += 3) {
            const std::uint8_t index = in[x];
            if (hasPalette) {
                const std::uint32_t entry = picture.palette[index];
                out[0] = static_cast<std::uint8_t>(entry);
                out[1] = static_cast<std::uint8_t>(entry >> 8);
                out[2] = static_cast<std::uint8_t>(entry >> 16);
            } else {
                out[0] = out[1] = out[2] = index;
            }
        }
    }
    // The picture is replaced only after the whole conversion, so every false return leaves it
    // unchanged.
    picture = std::move(colour);
    return true;
}

ThumbnailSize ThumbnailSizeAt(double scale)
{
    ThumbnailSize size;
    size.scale = DisplayScale::Usable(scale);
    size.width = DisplayScale::RealPixels(PictureConst::kThumbnailWidth, size.scale);
    size.height = DisplayScale::RealPixels(PictureConst::kThumbnailHeight, size.scale);
    return size;
}

CPicture MakeThumbnail(const CPicture& picture, const ThumbnailSize& size)
{
    if (picture.BytesPerPixel() == 3)
        return AreaAveragePicture(picture, size.width, size.height);
    // A copy is expanded, so the caller's 8-bit picture stays as it is.
    CPicture colour = picture;
    if (!ExpandToBgr(colour))
        return CPicture();
    return AreaAveragePicture(colour, size.width, size.height);
}

/*
 * Shrinks a 24-bit picture to a target size. It averages blocks when both sides divide evenly, and
 * uses the nearest-neighbour resampler otherwise.
 */
#include "render/picture_shrink.h"

#include "base/nearest_resample.h"

namespace {

CPicture ShrinkByBlocks(const CPicture& picture, int width, int height, int blockX, int blockY)
{
    CPicture small = CPicture::MakeBgr(width, height);
    if (small.IsEmpty())
        return small;
    // Averages each block with rounding: shrinking 1280x960 to 640x480 gives 2x2 blocks of area 4,
    // so each sum gains 2 before the division.
    const int area = blockX * blockY;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = small.Row(y);
        for (int x = 0; x < width; ++x) {
            int sum[3] = {0, 0, 0};
            for (int by = 0; by < blockY; ++by) {
                // Block x starts x*blockX pixels, three bytes each, into the source row.
                const std::uint8_t* in = picture.Row(y * blockY + by) + static_cast<size_t>(x) * blockX * 3;
                for (int bx = 0; bx < blockX * 3; bx += 3) {
                    sum[0] += in[bx];
                    sum[1] += in[bx + 1];
                    sum[2] += in[bx + 2];
                }
            }
            for (int c = 0; c < 3; ++c)
                out[x * 3 + c] = static_cast<std::uint8_t>((sum[c] + area / 2) / area);
        }
    }
    return small;
}

} // namespace

CPicture ShrinkPicture(const CPicture& picture, int width, int height)
{
    // The size check comes before the format check, so a picture that already has the size is
    // returned as it is, whatever its format.
    if (picture.Width() == width && picture.Height() == height)
        return picture;
    if (picture.IsEmpty() || picture.BytesPerPixel() != 3 || width <= 0 || height <= 0)
        return CPicture();
    if (picture.Width() % width == 0 && picture.Height() % height == 0)
        return ShrinkByBlocks(picture, width, height, picture.Width() / width, picture.Height() / height);
    CPicture small = CPicture::MakeBgr(width, height);
    if (small.IsEmpty() ||
        !NearestResample(picture.pixels.data(), picture.Width(), picture.Height(), small.pixels.data(), width, height))
        return CPicture();
    return small;
}

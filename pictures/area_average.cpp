/*
 * Resizes a 24-bit picture by weighting each old pixel by how much of it a new pixel covers.
 * SharesAlong works those weights out once per axis. AreaAveragePicture applies the across shares
 * to every old row into a float buffer, then combines those rows with the down shares into each
 * new row, rounded to bytes. Doing one axis at a time costs one pass per axis rather than a walk
 * over each new pixel's whole covered rectangle.
 */
#include "pictures/area_average.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

// What one new pixel along an axis takes from the old ones.
struct Share {
    int first = 0;              // the first old pixel it covers
    std::vector<float> weights; // one per old pixel from first on, summing to 1
};

// From 5 to 2: the step is 2.5, so new pixel 0 covers 0 to 2.5, giving old pixels 0, 1 and 2
// weights 0.4, 0.4 and 0.2. New pixel 1 starts at 2 with weights 0.2, 0.4 and 0.4. From 2 to 4,
// each new pixel covers half of one old pixel, with weight 1.
std::vector<Share> SharesAlong(int from, int to)
{
    std::vector<Share> shares(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / static_cast<double>(to);
    for (int i = 0; i < to; ++i) {
        const double begin = step * i;
        // Keeping end at from stops rounding in step * (i + 1) from reaching past the last old
        // pixel.
        const double end = std::min(static_cast<double>(from), step * (i + 1));
        Share& share = shares[static_cast<std::size_t>(i)];
        share.first = static_cast<int>(std::floor(begin));
        for (int k = share.first; k < from && k < end; ++k) {
            const double covered = std::min(end, k + 1.0) - std::max(begin, static_cast<double>(k));
            share.weights.push_back(static_cast<float>(covered / (end - begin)));
        }
    }
    return shares;
}

} // namespace

CPicture AreaAveragePicture(const CPicture& picture, int width, int height)
{
    // The size check makes sure the buffer holds every row that Row(y) will read below.
    if (picture.BytesPerPixel() != 3 || picture.Width() <= 0 || picture.Height() <= 0 || width <= 0 ||
        height <= 0 || picture.pixels.size() / picture.RowBytes() < static_cast<std::size_t>(picture.Height()))
        return CPicture();
    // At its own size each pixel covers just itself (the strip is handed
    // thumbnails the saver already made at the strip's size).
    if (width == picture.Width() && height == picture.Height())
        return picture;
    CPicture result = CPicture::MakeBgr(width, height);
    if (result.IsEmpty())
        return result;
    const std::vector<Share> across = SharesAlong(picture.Width(), width);
    const std::vector<Share> down = SharesAlong(picture.Height(), height);

    // Across first, each old row into a row of sums, then down.
    std::vector<float> rows;
    try {
        // resize zeroes the floats that the across pass adds into; without the memory the result
        // is the empty picture.
        rows.resize(static_cast<std::size_t>(picture.Height()) * width * 3);
    } catch (const std::bad_alloc&) {
        return CPicture();
    }
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* in = picture.Row(y);
        float* out = rows.data() + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x, out += 3) {
            const Share& share = across[static_cast<std::size_t>(x)];
            const std::uint8_t* pixel = in + static_cast<std::size_t>(share.first) * 3;
            for (const float weight : share.weights) {
                out[0] += weight * pixel[0];
                out[1] += weight * pixel[1];
                out[2] += weight * pixel[2];
                pixel += 3;
            }
        }
    }
    std::vector<float> sums(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        const Share& share = down[static_cast<std::size_t>(y)];
        const float* row = rows.data() + static_cast<std::size_t>(share.first) * width * 3;
        for (const float weight : share.weights) {
            for (std::size_t i = 0; i < sums.size(); ++i)
                sums[i] += weight * row[i];
            row += static_cast<std::size_t>(width) * 3;
        }
        std::uint8_t* out = result.Row(y);
        for (std::size_t i = 0; i < sums.size(); ++i)
            out[i] = static_cast<std::uint8_t>(std::clamp(std::lround(sums[i]), 0L, 255L));
    }
    return result;
}

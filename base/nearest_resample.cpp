/*
 * Prepare builds, once, a table from each destination row to its source row and from each
 * destination column to its source byte offset, and Run then copies pixels through those tables. A
 * failed Prepare leaves the resampler unprepared, so Run writes nothing. NearestResample does both
 * steps for 3-byte pictures with padded rows.
 */
#include "base/nearest_resample.h"

#include <cstring>

namespace {

constexpr float kMinScale = 0.0001f;

// Source index for destination index i: trunc(i * inverse + 0.5), the product
// and sum formed in extended precision; -1 when outside [0, sourceCount).
int SourceIndex(int i, float inverse, int sourceCount)
{
    // Example: 4 source columns resampled to 8 give inverse 0.5; i = 6 yields 3.5, so column 3,
    // while i = 7 yields 4.0, which is not below 4, so -1 (black).
    const long double position = static_cast<long double>(i) * static_cast<long double>(inverse) + 0.5L;
    // For a non-negative position, trunc(position) < count exactly when position < count.
    if (!(position >= 0.0L) || position >= static_cast<long double>(sourceCount))
        return -1;
    return static_cast<int>(position); // truncates toward zero
}

} // namespace

int PaddedRowBytes(int width) { return (width * 3 + 3) & ~3; }

bool CNearestResampler::Prepare(int srcWidth, int srcHeight, int dstWidth, int dstHeight, int bytesPerPixel)
{
    // Cleared first, so that a failed call stops Run from writing even after an earlier successful
    // Prepare.
    prepared_ = false;
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0)
        return false;
    if (bytesPerPixel < 1 || bytesPerPixel > 4)
        return false;
    const float fx = static_cast<float>(dstWidth) / static_cast<float>(srcWidth);
    const float fy = static_cast<float>(dstHeight) / static_cast<float>(srcHeight);
    // Example: a source 20000 wide shrunk to 1 gives fx = 0.00005, below the limit, so the call
    // returns false.
    if (fx < kMinScale || fy < kMinScale)
        return false;
    const float ix = 1.0f / fx;
    const float iy = 1.0f / fy;

    sourceRow_.resize(dstHeight);
    sourceOffset_.resize(dstWidth);
    for (int y = 0; y < dstHeight; ++y)
        sourceRow_[y] = SourceIndex(y, iy, srcHeight);
    for (int x = 0; x < dstWidth; ++x) {
        const int column = SourceIndex(x, ix, srcWidth);
        // Stored as byte offsets, so the copy loops add them straight to the start of a row.
        sourceOffset_[x] = column < 0 ? -1 : column * bytesPerPixel;
    }
    dstWidth_ = dstWidth;
    dstHeight_ = dstHeight;
    bytesPerPixel_ = bytesPerPixel;
    prepared_ = true;
    return true;
}

void CNearestResampler::Run(const std::uint8_t* srcRow0, std::ptrdiff_t srcStride,
                            std::uint8_t* dstRow0, std::ptrdiff_t dstStride) const
{
    if (!prepared_)
        return;
    for (int y = 0; y < dstHeight_; ++y) {
        // The stride is multiplied by y for each row, so a negative stride walks back from
        // dstRow0.
        std::uint8_t* out = dstRow0 + y * dstStride;
        const int row = sourceRow_[y];
        if (row < 0) {
            // A source row outside the picture gives a whole black destination row.
            std::memset(out, 0, static_cast<std::size_t>(dstWidth_) * bytesPerPixel_);
            continue;
        }
        const std::uint8_t* in = srcRow0 + row * srcStride;
        // The 3-byte case is written out byte by byte here; other pixel sizes copy each pixel with
        // memcpy.
        if (bytesPerPixel_ != 3) {
            RunRowOtherSize(in, out);
            continue;
        }
        for (int x = 0; x < dstWidth_; ++x, out += 3) {
            const int offset = sourceOffset_[x];
            if (offset < 0) {
                out[0] = out[1] = out[2] = 0;
            } else {
                out[0] = in[offset];
                out[1] = in[offset + 1];
                out[2] = in[offset + 2];
            }
        }
    }
}

void CNearestResampler::RunRowOtherSize(const std::uint8_t* in, std::uint8_t* out) const
{
    const std::size_t size = static_cast<std::size_t>(bytesPerPixel_);
    for (int x = 0; x < dstWidth_; ++x, out += size) {
        const int offset = sourceOffset_[x];
        if (offset < 0)
            std::memset(out, 0, size);
        else
            std::memcpy(out, in + offset, size);
    }
}

bool NearestResample(const std::uint8_t* src, int srcWidth, int srcHeight,
                     std::uint8_t* dst, int dstWidth, int dstHeight)
{
    CNearestResampler resampler;
    if (!resampler.Prepare(srcWidth, srcHeight, dstWidth, dstHeight))
        return false;
    // Both strides assume 3-byte pixels, which matches Prepare's default bytesPerPixel.
    resampler.Run(src, PaddedRowBytes(srcWidth), dst, PaddedRowBytes(dstWidth));
    return true;
}

// The program's nearest-neighbour resampler for 24-bit pictures (3 bytes per
// pixel; other pixel sizes, such as 1-byte grey, on request). Used by the
// camera's frame sink and by anything else that has to fit a picture into
// another size the same way.
//
// Destination pixel (x, y) takes source pixel (trunc(x * ix + 0.5),
// trunc(y * iy + 0.5)), where ix = 1 / (dw / sw) and iy = 1 / (dh / sh) are
// computed in single precision and the products in extended precision, so the
// result is exactly the same on every machine. Pixels that map outside the
// source are black. Rows are neither flipped nor mirrored: row 0 of the
// destination comes from row 0 of the source, whatever the rows' order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes in one row of a picture of `width` 3-byte pixels, rounded up to a
// multiple of 4 (the row length of the program's bottom-up pictures).
int PaddedRowBytes(int width);

class CNearestResampler {
public:
    // Computes which source row and column feed each destination row and
    // column. Returns false, and Run() then writes nothing, when a scale
    // factor is below 0.0001 (a destination much smaller than the source, or a
    // size that is zero or negative). Allocates only when the destination is
    // larger than any prepared before. Pixels are bytesPerPixel bytes (1..4).
    bool Prepare(int srcWidth, int srcHeight, int dstWidth, int dstHeight, int bytesPerPixel = 3);

    // Resamples. srcRow0 and dstRow0 point at row 0 of each picture; a stride
    // is the distance from one row to the next and may be negative.
    void Run(const std::uint8_t* srcRow0, std::ptrdiff_t srcStride,
             std::uint8_t* dstRow0, std::ptrdiff_t dstStride) const;

    bool IsPrepared() const { return prepared_; }

private:
    // One destination row of pixels that are not 3 bytes long.
    void RunRowOtherSize(const std::uint8_t* in, std::uint8_t* out) const;

    bool prepared_ = false;
    int dstWidth_ = 0;
    int dstHeight_ = 0;
    int bytesPerPixel_ = 3;
    std::vector<int> sourceRow_;     // per destination row: source row, or -1 for black
    std::vector<int> sourceOffset_;  // per destination column: byte offset in a source row, or -1
};

// One-off resample between two pictures whose rows are PaddedRowBytes() long.
// Returns false when nothing was written (see CNearestResampler::Prepare).
bool NearestResample(const std::uint8_t* src, int srcWidth, int srcHeight,
                     std::uint8_t* dst, int dstWidth, int dstHeight);

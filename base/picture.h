// The program's one picture type: a 40-byte bitmap information header and
// 24-bit blue-green-red (or 8-bit grey, with a grey palette) pixel rows, from
// the bottom of the picture up, each row padded to a multiple of 4 bytes.
// Snapshots, the picture viewer, thumbnails and printing all pass pictures in
// this form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#pragma pack(push, 1)
struct BitmapInfoHeader {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0; // positive: rows run bottom-up
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};
#pragma pack(pop)
static_assert(sizeof(BitmapInfoHeader) == 40, "the bitmap information header is 40 bytes");

struct CPicture {
    BitmapInfoHeader header;
    std::vector<std::uint32_t> palette; // 256 grey entries (i, i, i, 0) for 8-bit pictures, else empty
    std::vector<std::uint8_t> pixels;   // RowBytes() x Height() bytes

    int Width() const { return header.width; }
    int Height() const { return header.height; }
    int BytesPerPixel() const { return header.bitCount / 8; }
    std::size_t RowBytes() const { return RowBytesFor(header.width, BytesPerPixel()); }
    bool IsEmpty() const { return pixels.empty(); }
    // Start of row y, counted from the bottom of the picture.
    const std::uint8_t* Row(int y) const { return pixels.data() + RowBytes() * static_cast<std::size_t>(y); }
    std::uint8_t* Row(int y) { return pixels.data() + RowBytes() * static_cast<std::size_t>(y); }

    static std::size_t RowBytesFor(int width, int bytesPerPixel)
    {
        return (static_cast<std::size_t>(width) * bytesPerPixel + 3) & ~static_cast<std::size_t>(3);
    }

    // A black 24-bit picture (or an empty one if the memory cannot be had).
    static CPicture MakeBgr(int width, int height);
};

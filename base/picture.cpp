/*
 * Makes a black 24-bit picture with rows padded to 4 bytes; sizes of zero or less, or a failed
 * allocation, give one with no pixels and sizeImage 0.
 */
#include "base/picture.h"

#include <new>

CPicture CPicture::MakeBgr(int width, int height)
{
    CPicture picture;
    if (width <= 0 || height <= 0)
        return picture;
    picture.header.width = width;
    picture.header.height = height;
    picture.header.bitCount = 24;
    const std::size_t bytes = RowBytesFor(width, 3) * static_cast<std::size_t>(height);
    try {
        picture.pixels.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        picture.pixels.clear();
        return picture;
    }
    picture.header.sizeImage = static_cast<std::uint32_t>(bytes);
    return picture;
}

/*
 * Converts a picture to a wxImage. An 8-bit picture is passed through ExpandToBgr in a copy, so
 * the caller's picture stays as it was. Each 24-bit row is then copied into wx's top-down RGB
 * layout.
 */
#include "pictures/picture_image.h"

#include "pictures/picture_resize.h"

wxImage PictureToImage(const CPicture& picture)
{
    CPicture colour;
    const CPicture* source = &picture;
    if (picture.header.bitCount == 8) {
        colour = picture;
        if (!ExpandToBgr(colour))
            return wxImage();
        source = &colour;
    }
    if (source->header.bitCount != 24 || source->Width() <= 0 || source->Height() <= 0 ||
        source->pixels.size() / source->RowBytes() < static_cast<std::size_t>(source->Height()))
        return wxImage();

    const int width = source->Width();
    const int height = source->Height();
    wxImage image(width, height, false);
    if (!image.IsOk())
        return wxImage();
    unsigned char* out = image.GetData();
    for (int top = 0; top < height; ++top) {
        const std::uint8_t* in = source->Row(height - 1 - top); // rows are stored bottom-up
        for (int x = 0; x < width; ++x, in += 3, out += 3) {
            // Stored pixels run blue, green, red, and wx wants red first, so the first and third
            // bytes trade places.
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    return image;
}

/*
 * Copies a toolkit image into a bottom-up BGR buffer, flipping rows and swapping red and blue.
 */
#include "render/bgr_rows.h"

#include <wx/image.h>

void CopyImageToBottomUpBgr(const wxImage& image, std::uint8_t* dest, int destRowBytes)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const unsigned char* rgb = image.GetData();
    for (int y = 0; y < height; ++y) {
        // Destination row y takes source row height-1-y: with height 4, row 0 takes row 3.
        const unsigned char* source = rgb + static_cast<size_t>(height - 1 - y) * width * 3;
        std::uint8_t* row = dest + static_cast<size_t>(y) * destRowBytes;
        for (int x = 0; x < width; ++x) {
            row[x * 3 + 0] = source[x * 3 + 2];
            row[x * 3 + 1] = source[x * 3 + 1];
            row[x * 3 + 2] = source[x * 3 + 0];
        }
    }
}

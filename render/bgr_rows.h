// Conversion of window-system pictures into the program's pixel layout:
// 3 bytes per pixel in blue-green-red order, rows from the bottom up.
#pragma once

#include <cstdint>

class wxImage;

// Writes the image's rows, last row first, as BGR into dest; each destination
// row starts destRowBytes after the previous one.
void CopyImageToBottomUpBgr(const wxImage& image, std::uint8_t* dest, int destRowBytes);

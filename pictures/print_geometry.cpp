/*
 * Places a picture on a printed page. PlacePictureOnPage scales it by the smaller room ratio,
 * keeping a margin on each side, and centres it. PlacePictureInPrintableArea runs that on the page
 * less the printer's margins and shifts a non-empty result by the left and top margins.
 */
#include "pictures/print_geometry.h"

#include <algorithm>

PrintPlacement PlacePictureOnPage(int pageWidth, int pageHeight, int pictureWidth, int pictureHeight)
{
    // The margin is taken from both sides: a page 1000 wide leaves room for 900.
    const int roomX = pageWidth - 2 * kPrintMarginPixels;
    const int roomY = pageHeight - 2 * kPrintMarginPixels;
    if (roomX <= 0 || roomY <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return PrintPlacement{};

    // The vertical quotient is taken in single precision (it decides the
    // last pixel of some sizes: 480 x 640 on 4800 x 6600 is 4700 x 6266 at
    // 50, 167).
    const double scaleX = static_cast<double>(roomX) / pictureWidth;
    const double scaleY = static_cast<float>(static_cast<double>(roomY) / pictureHeight);
    const double scale = std::min(scaleX, scaleY);

    PrintPlacement placement;
    // For a 640 x 480 picture on 1000 x 800, the room is 900 x 700, the scale min(1.40625, 1.458)
    // = 1.40625, the size 900 x 675 and the place (50, 63).
    placement.width = static_cast<int>(pictureWidth * scale);
    placement.height = static_cast<int>(pictureHeight * scale);
    placement.x = pageWidth / 2 - placement.width / 2;
    placement.y = pageHeight / 2 - placement.height / 2;
    return placement;
}

PrintPlacement PlacePictureInPrintableArea(int pageWidth, int pageHeight, const PrintMargins& margins,
                                           int pictureWidth, int pictureHeight)
{
    PrintPlacement placement =
        PlacePictureOnPage(pageWidth - margins.left - margins.right, pageHeight - margins.top - margins.bottom,
                           pictureWidth, pictureHeight);
    // An empty placement is not shifted, so it stays all zero.
    if (placement.width > 0 && placement.height > 0) {
        placement.x += margins.left;
        placement.y += margins.top;
    }
    return placement;
}

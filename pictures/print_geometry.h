// Where a picture goes on a printed page: as large as fits while leaving a
// margin, centred, with its proportions kept. All sizes are in the printer's
// device pixels.
#pragma once

// Device pixels left free on each side of the picture along the page's
// tighter axis; along the other axis the free space is larger.
constexpr int kPrintMarginPixels = 50;

struct PrintPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The picture's place on a page of pageWidth x pageHeight device pixels. The
// scale is the smaller of the horizontal and vertical room divided by the
// picture's size; the size is that scale times the picture's size, rounded
// down; the position centres it (halves rounded down). A page that leaves no
// room, or a picture without pixels, gets an empty placement.
PrintPlacement PlacePictureOnPage(int pageWidth, int pageHeight, int pictureWidth, int pictureHeight);

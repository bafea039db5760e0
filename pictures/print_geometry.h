// Where a picture goes on a printed page: inside the part of the page the
// printer can print on, as large as fits while leaving a margin there,
// centred in it, with its proportions kept. All sizes are in the printer's
// device pixels.
#pragma once

// Device pixels left free on each side of the picture inside the printable
// area along its tighter axis; along the other axis the free space is larger.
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

// The parts of a page a printer cannot print on, in device pixels.
struct PrintMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The same inside the printable area of the page: the page less the margins.
PrintPlacement PlacePictureInPrintableArea(int pageWidth, int pageHeight, const PrintMargins& margins,
                                           int pictureWidth, int pictureHeight);

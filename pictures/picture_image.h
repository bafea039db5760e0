// A picture as a wx image, for showing it in a window (the picture viewer,
// the strip's thumbnails).
#pragma once

#include "base/picture.h"

#include <wx/image.h>

// A top-down RGB copy of a 24-bit or 8-bit picture; an invalid image for any
// other picture.
wxImage PictureToImage(const CPicture& picture);

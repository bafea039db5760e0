// How the pictures side asks for a picture to be printed (the viewer's Print
// button, a snapshot taken with Print). The printing code installs its print
// operation here; until it does, nothing is printed.
#pragma once

#include "base/picture.h"

#include <functional>

class wxWindow;

// Prints one picture on one page; owner is the window that asked (disabled
// while printing, and the owner of any message). The result is the printing
// code's own; callers do not act on it.
using PicturePrintFunction = std::function<int(wxWindow* owner, const CPicture& picture)>;

// Installs the print operation and returns the one it replaces.
PicturePrintFunction SetPicturePrintFunction(PicturePrintFunction print);

// Prints through the installed operation; 0 when none is installed.
int PrintPictureFor(wxWindow* owner, const CPicture& picture);

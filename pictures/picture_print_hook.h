// How the pictures side asks for a picture to be printed (the viewer's Print
// button, a snapshot taken with Print). The printing code installs its print
// operation here; until it does, nothing is printed.
#pragma once

#include "base/picture.h"

#include <functional>

class wxWindow;

enum class PrintResult {
    Printed = 1,    // the page went to the printer
    ErrorShown = 2, // the job failed and the user was told
    NoPrinter = 3,  // there is no printer to print on; nothing was said
};

// Prints one picture on one page; owner is the window that asked (disabled
// while printing, and the owner of any message). Callers do not act on the
// result.
using PicturePrintFunction = std::function<PrintResult(wxWindow* owner, const CPicture& picture)>;

// Installs the print operation and returns the one it replaces.
PicturePrintFunction SetPicturePrintFunction(PicturePrintFunction print);

// Prints through the installed operation; NoPrinter when none is installed.
PrintResult PrintPictureFor(wxWindow* owner, const CPicture& picture);

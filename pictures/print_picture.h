// Printing pictures: the printer set-up, which lets the user choose a printer
// with its paper and orientation and remembers the choice until the program
// ends (it is never stored), and the print itself, which puts one picture on
// one page of that printer (or of the default printer), as large as fits
// inside a margin of 50 device pixels, centred, turned a quarter turn
// clockwise when the paper is upright.
//
// Print never shows a print dialog and never waits for a print system that
// is not there: the queue is looked up with the scheduler first. A chosen
// printer that has gone or takes no jobs is forgotten and the default
// printer used; without a default printer nothing is printed and nothing is
// said. Any other failure (a default printer that takes no jobs among them)
// is reported in a message box under the caption "Morfello - Printing
// Error", owned by the window that asked. That window is disabled while the
// job is made.
#pragma once

#include "base/picture.h"
#include "pictures/picture_print_hook.h"
#include "pictures/print_printout.h"

#include <memory>
#include <string>

class wxPrintData;
class wxWindow;

class CPicturePrinter {
public:
    CPicturePrinter();
    ~CPicturePrinter();
    CPicturePrinter(const CPicturePrinter&) = delete;
    CPicturePrinter& operator=(const CPicturePrinter&) = delete;

    // Runs the page set-up dialog, owned by owner, starting from the choice
    // made before. True when the user confirmed (the choice is then the one
    // used by later prints); cancelling keeps the earlier choice.
    bool Setup(wxWindow* owner);

    // Prints the picture (24-bit, or 8-bit grey) on one page; owner may be
    // null. When printed is given and the page went through, it receives
    // what was put on the page.
    PrintResult Print(const CPicture& picture, wxWindow* owner, PrintedPage* printed = nullptr);

    // Whether prints use a set-up choice, and the printer it names (empty:
    // the default printer).
    bool HasChoice() const { return choiceInUse_; }
    std::string ChosenPrinter() const;

private:
    wxPrintData& SetupData();

    // The settings of the last confirmed set-up; shown again by the next.
    std::unique_ptr<wxPrintData> setupData_;
    // Whether prints use them: set by a confirmed set-up, cleared when the
    // printer they name cannot be used.
    bool choiceInUse_ = false;
};

// The program's one printer choice, kept until the program ends.
CPicturePrinter& ThePicturePrinter();

// The printer set-up and print of the program's printer choice.
bool PrinterSetup(wxWindow* owner);
PrintResult PrintPicture(const CPicture& picture, wxWindow* owner);

// Makes the pictures side (the viewer's Print button, a snapshot taken with
// Print) print through PrintPicture.
void InstallPicturePrinting();

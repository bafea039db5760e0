// The program's help: an HTML help book (morfello.htb, a zip of the pages
// under docs/help/ made at build time) kept beside the program, shown in the
// toolkit's help viewer at its table of contents.
#pragma once

#include <wx/string.h>

#include <memory>

class wxHtmlHelpController;
class wxWindow;

class CHelpBook {
public:
    // parent owns the help viewer window.
    explicit CHelpBook(wxWindow* parent);
    ~CHelpBook();

    // Opens the viewer at the book's contents. False when the book cannot be
    // found or read (the viewer reports that itself).
    bool DisplayContents();

    // Where the book is looked for: beside the program, in its installed data
    // folder, or in the current directory.
    static wxString BookPath();

    wxHtmlHelpController& Controller() { return *controller_; }

private:
    std::unique_ptr<wxHtmlHelpController> controller_;
    bool bookAdded_ = false;
    bool viewerSized_ = false;
};

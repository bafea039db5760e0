// The one page of a picture print: draws an image (already turned as the
// paper needs) as large as fits inside the margin, centred, and records what
// happened, since wx's printing reports little of it.
#pragma once

#include "pictures/print_geometry.h"
#include "pictures/print_queue.h"

#include <wx/image.h>
#include <wx/print.h>

#include <string>

// What was put on the page, in the printer's device pixels.
struct PrintedPage {
    int pageWidth = 0;
    int pageHeight = 0;
    int resolution = 0; // device pixels per inch
    bool turned = false; // the picture was turned a quarter turn clockwise
    PrintMargins margins; // where the printer cannot print
    PrintPlacement placement;
};

// The queue's margins on a page of pageWidth x pageHeight device pixels at
// resolution pixels per inch, rounded outwards (never into the part that is
// not printed): those of the queue's paper of the page's size (the widest of
// them where a paper comes with and without borders), else of its default
// paper, else none. A landscape page lies on the upright sheet turned a
// quarter to the left: its left edge is the sheet's bottom, its top the
// sheet's left.
PrintMargins MarginsOnPage(const PrintQueueMedia& media, int pageWidth, int pageHeight, int resolution);

class CPicturePrintout : public wxPrintout {
public:
    // media: the paper of the queue printed on, whose margins the picture keeps out of.
    CPicturePrintout(const wxString& documentName, const wxImage& image, const PrintQueueMedia& media);

    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool OnBeginDocument(int startPage, int endPage) override;
    bool OnPrintPage(int page) override;

    // Whether the document and the page were started.
    bool DocumentStarted() const { return documentStarted_; }
    bool PageStarted() const { return pageStarted_; }
    // The error met while drawing, or empty.
    const std::string& Error() const { return error_; }
    const PrintedPage& Page() const { return page_; }

private:
    wxImage image_;
    PrintQueueMedia media_;
    bool documentStarted_ = false;
    bool pageStarted_ = false;
    std::string error_;
    PrintedPage page_;
};

/*
 * Draws one picture on the single page of a wx print and records what the printer reported, for
 * the caller to read after wxPrinter::Print returns. MarginsOnPage turns the queue's paper
 * margins, given in hundredths of a millimetre, into device pixels for the page's size and
 * orientation. OnPrintPage uses those margins to place the image. OnBeginDocument and OnPrintPage
 * set the started flags and error_, which together tell which step failed.
 */
#include "pictures/print_printout.h"

#include "pictures/print_constants.h"

#include <wx/dcprint.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <memory>

namespace {

std::string DrawError(int code)
{
    // snprintf truncates a longer message to 63 characters plus the terminator.
    char text[64];
    std::snprintf(text, sizeof text, PrintConst::kErrorDraw, code);
    return text;
}

} // namespace

PrintMargins MarginsOnPage(const PrintQueueMedia& media, int pageWidth, int pageHeight, int resolution)
{
    PrintMargins margins;
    if (media.papers.empty() || resolution <= 0)
        return margins;
    constexpr long long kPerInch = 2540; // hundredths of a millimetre
    // The sheet's size upright, and the paper of that size.
    const long long sheetWidth = std::min(pageWidth, pageHeight) * kPerInch / resolution;
    const long long sheetLength = std::max(pageWidth, pageHeight) * kPerInch / resolution;
    // Falls back to the first paper, which is the queue's default when the scheduler gave one, if
    // no paper matches the sheet's size.
    const PrintPaper* paper = &media.papers.front();
    bool matched = false;
    for (const PrintPaper& candidate : media.papers) {
        if (std::abs(candidate.width - sheetWidth) > PrintConst::kPaperSizeTolerance ||
            std::abs(candidate.length - sheetLength) > PrintConst::kPaperSizeTolerance)
            continue;
        const auto sum = [](const PrintPaper& p) { return p.left + p.right + p.top + p.bottom; };
        // The first size match replaces the fallback. Later matches win only with a larger margin
        // sum, so a bordered paper beats its borderless twin.
        if (!matched || sum(candidate) > sum(*paper))
            paper = &candidate;
        matched = true;
    }
    auto pixels = [resolution](int hundredthsOfMm) {
        // Rounds up so the margin never falls short of the unprintable band. Example: 423 at 600
        // dpi gives (253800 + 2539) / 2540 = 100 pixels, not 99.92.
        return static_cast<int>((static_cast<long long>(hundredthsOfMm) * resolution + kPerInch - 1) / kPerInch);
    };
    if (pageWidth > pageHeight) {
        margins.left = pixels(paper->bottom);
        margins.top = pixels(paper->left);
        margins.right = pixels(paper->top);
        margins.bottom = pixels(paper->right);
    } else {
        margins.left = pixels(paper->left);
        margins.top = pixels(paper->top);
        margins.right = pixels(paper->right);
        margins.bottom = pixels(paper->bottom);
    }
    return margins;
}

CPicturePrintout::CPicturePrintout(const wxString& documentName, const wxImage& image, const PrintQueueMedia& media)
    : wxPrintout(documentName), image_(image), media_(media)
{
}

void CPicturePrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool CPicturePrintout::OnBeginDocument(int startPage, int endPage)
{
    documentStarted_ = wxPrintout::OnBeginDocument(startPage, endPage);
    if (!documentStarted_)
        error_ = PrintConst::kErrorStartDocument;
    return documentStarted_;
}

bool CPicturePrintout::OnPrintPage(int)
{
    pageStarted_ = true;
    auto* dc = dynamic_cast<wxPrinterDC*>(GetDC());
    if (dc == nullptr || !dc->IsOk()) {
        error_ = PrintConst::kErrorStartPage;
        // Returns true even on failure. The failure travels in error_ and pageStarted_, which the
        // caller checks, rather than in wx's own result.
        return true;
    }
    dc->GetSize(&page_.pageWidth, &page_.pageHeight);
    page_.resolution = dc->GetResolution();
    page_.margins = MarginsOnPage(media_, page_.pageWidth, page_.pageHeight, page_.resolution);
    page_.placement = PlacePictureInPrintableArea(page_.pageWidth, page_.pageHeight, page_.margins,
                                                  image_.GetWidth(), image_.GetHeight());

    // The picture goes through a graphics context in device pixels as
    // doubles: the DC's own bitmap drawing under a user scale lands 3 to 4
    // pixels off.
    errno = 0;
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(*dc));
    const wxBitmap bitmap(image_);
    if (!gc || !bitmap.IsOk()) {
        error_ = DrawError(errno);
        return true;
    }
    // No smoothing: each picture pixel becomes a sharp block of device pixels.
    gc->SetInterpolationQuality(wxINTERPOLATION_NONE);
    const PrintPlacement& p = page_.placement;
    gc->DrawBitmap(bitmap, p.x, p.y, p.width, p.height);
    return true;
}

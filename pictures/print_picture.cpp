#include "pictures/print_picture.h"

#include "base/dialog_owner.h"
#include "base/message_box.h"
#include "pictures/picture_image.h"
#include "pictures/picture_print_hook.h"
#include "pictures/print_constants.h"
#include "pictures/print_job_hook.h"
#include "pictures/print_queue.h"

#include <wx/cmndata.h>
#include <wx/log.h>
#include <wx/printdlg.h>
#include <wx/window.h>

namespace {

// Disables the owner window for the length of a print, so that it takes no
// input while the job is made.
class COwnerDisabled {
public:
    explicit COwnerDisabled(wxWindow* owner) : owner_(owner)
    {
        if (owner_)
            owner_->Disable();
    }
    ~COwnerDisabled()
    {
        if (owner_)
            owner_->Enable();
    }
    COwnerDisabled(const COwnerDisabled&) = delete;
    COwnerDisabled& operator=(const COwnerDisabled&) = delete;

private:
    wxWindow* owner_;
};

void ShowPrintError(const std::string& text, wxWindow* owner)
{
    ShowMessage(text, MessageIcon::Exclamation, PrintConst::kErrorCaption, owner);
}

// The error to report for a print that wx and the printout say went wrong,
// or empty when it went through.
std::string PrintError(bool printed, const CPicturePrintout& printout)
{
    if (!printout.Error().empty())
        return printout.Error();
    if (!printout.DocumentStarted())
        return PrintConst::kErrorStartDocument;
    if (!printout.PageStarted())
        return PrintConst::kErrorStartPage;
    if (!printed)
        return PrintConst::kErrorEndDocument;
    return {};
}

// The printer a job goes to, for the trace.
wxString PrinterText(const wxPrintData& settings)
{
    return settings.GetPrinterName().empty() ? wxString("the default printer") : "printer " + settings.GetPrinterName();
}

} // namespace

CPicturePrinter::CPicturePrinter() = default;
CPicturePrinter::~CPicturePrinter() = default;

wxPrintData& CPicturePrinter::SetupData()
{
    if (!setupData_)
        setupData_ = std::make_unique<wxPrintData>();
    return *setupData_;
}

std::string CPicturePrinter::ChosenPrinter() const
{
    return choiceInUse_ ? setupData_->GetPrinterName().utf8_string() : std::string();
}

bool CPicturePrinter::Setup(wxWindow* owner)
{
    wxPageSetupDialogData data(SetupData());
    wxPageSetupDialog dialog(DialogOwner(owner), &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    SetupData() = dialog.GetPageSetupDialogData().GetPrintData();
    choiceInUse_ = true;
    return true;
}

PrintResult CPicturePrinter::Print(const CPicture& picture, wxWindow* owner, PrintedPage* printed)
{
    // Choose the printer: the set-up choice while its printer can be used,
    // else the default printer with its own settings.
    wxPrintData settings;
    bool chosen = false;
    if (choiceInUse_) {
        const std::string name = ChosenPrinter();
        if (!name.empty() && QueryPrintQueue(name) != PrintQueueState::Ready) {
            wxLogVerbose("Printer %s is gone or takes no jobs: the default printer is used", name);
            choiceInUse_ = false;
        }
        else
            settings = SetupData();
        chosen = choiceInUse_;
    }
    if (settings.GetPrinterName().empty()) {
        switch (QueryPrintQueue(std::string())) {
        case PrintQueueState::Missing:
            wxLogVerbose("Print job not started: there is no printer");
            return PrintResult::NoPrinter;
        case PrintQueueState::Refusing:
            // The print system would drop the job and call it printed.
            wxLogVerbose("Print job failed: the default printer takes no jobs");
            ShowPrintError(PrintConst::kErrorStartDocument, owner);
            return PrintResult::ErrorShown;
        case PrintQueueState::Ready:
            break;
        }
    }
    // The paper's printable part, and without a set-up the orientation the
    // printer is set to print in.
    const PrintQueueMedia media = QueryPrintQueueMedia(settings.GetPrinterName().utf8_string());
    if (!chosen)
        settings.SetOrientation(media.landscape ? wxLANDSCAPE : wxPORTRAIT);

    wxImage image = PictureToImage(picture);
    if (!image.IsOk()) {
        wxLogVerbose("Print job failed: no memory for the %dx%d picture", picture.Width(), picture.Height());
        ShowPrintError(PrintConst::kErrorStartDocument, owner);
        return PrintResult::ErrorShown;
    }
    const bool turn = settings.GetOrientation() != wxLANDSCAPE;
    if (turn)
        image = image.Rotate90(true);

    wxPrintDialogData dialogData(settings);
    wxPrinter printer(&dialogData);
    CPicturePrintout printout(PrintConst::kDocumentName, image, media);
    bool done = false;
    bool cancelled = false;
    wxLogVerbose("Print job started: a %dx%d picture on %s", picture.Width(), picture.Height(), PrinterText(settings));
    {
        COwnerDisabled disabled(owner);
        CPrintJobHook jobHook(PrintConst::kDocumentName);
        wxLogNull quiet; // failures are reported below, once
        done = printer.Print(DialogOwner(owner), &printout, false);
        cancelled = !done && wxPrinter::GetLastError() == wxPRINTER_CANCELLED;
    }

    // Without a dialog, the print system cancels only when it finds no
    // printer to print on: the default printer went after it was looked up.
    if (cancelled && !printout.PageStarted()) {
        wxLogVerbose("Print job ended with nothing printed: the printer went away");
        return PrintResult::NoPrinter;
    }
    const std::string error = PrintError(done, printout);
    if (!error.empty()) {
        wxLogVerbose("Print job failed: %s", error);
        ShowPrintError(error, owner);
        return PrintResult::ErrorShown;
    }
    wxLogVerbose("Print job ended: one page sent to %s", PrinterText(settings));
    if (printed) {
        *printed = printout.Page();
        printed->turned = turn;
    }
    return PrintResult::Printed;
}

CPicturePrinter& ThePicturePrinter()
{
    static CPicturePrinter printer;
    return printer;
}

bool PrinterSetup(wxWindow* owner)
{
    return ThePicturePrinter().Setup(owner);
}

PrintResult PrintPicture(const CPicture& picture, wxWindow* owner)
{
    return ThePicturePrinter().Print(picture, owner);
}

void InstallPicturePrinting()
{
    SetPicturePrintFunction([](wxWindow* owner, const CPicture& picture) { return PrintPicture(picture, owner); });
}

#include "app/help_book.h"

#include "app/app_constants.h"
#include "base/data_files.h"
#include "base/message_box.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/notebook.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

#include <string>

namespace {

// The help viewer's size: room for the contents beside a page.
constexpr int kViewerWidth = 900;
constexpr int kViewerHeight = 640;
// The contents tree's width: the longest topic title fits.
constexpr int kContentsWidth = 300;

// Books are zip archives: the file system needs to see into them.
void EnableArchiveFileSystem()
{
    static bool added = false;
    if (!added) {
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        added = true;
    }
}

wxNotebook* FindNotebook(wxWindow* window)
{
    // dynamic_cast, not wxDynamicCast: that one first casts the window down
    // unchecked, which is undefined for every window that is no notebook.
    if (auto* notebook = dynamic_cast<wxNotebook*>(window))
        return notebook;
    for (wxWindow* child : window->GetChildren())
        if (wxNotebook* found = FindNotebook(child))
            return found;
    return nullptr;
}

// The viewer's frame at its size, with every page of its navigation laid
// out before the frame first appears. The toolkit lays out only the page on
// show (Contents); the Index and Search pages would keep their lists at a
// size below the smallest GTK can draw until first opened, which GTK
// reports on the terminal as a layout of negative size.
class CHelpController : public wxHtmlHelpController {
public:
    using wxHtmlHelpController::wxHtmlHelpController;

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override
    {
        wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
        frame->SetSize(kViewerWidth, kViewerHeight);
        if (wxNotebook* notebook = FindNotebook(frame)) {
            const wxSize page = notebook->GetSize() - notebook->CalcSizeFromPage(wxSize(0, 0));
            for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
                notebook->GetPage(i)->SetSize(page);
                notebook->GetPage(i)->Layout();
            }
        }
        return frame;
    }
};

} // namespace

CHelpBook::CHelpBook(wxWindow* parent)
    : controller_(std::make_unique<CHelpController>(wxHF_DEFAULT_STYLE, parent))
{
    EnableArchiveFileSystem();
    // The viewer's title names the program and the page shown.
    controller_->SetFrameParameters("Morfello Help - %s", wxSize(kViewerWidth, kViewerHeight));
}

// The controller takes its viewer window with it.
CHelpBook::~CHelpBook() = default;

wxString CHelpBook::BookPath() { return wxString::FromUTF8(FindDataFile(AppConst::kHelpBookFileName)); }

namespace {

void ReportMissingBook(const wxString& found)
{
    std::string text;
    if (wxFileName::FileExists(found)) {
        text = "The help could not be opened: the help book " + std::string(found.utf8_str()) + " cannot be read.";
    } else {
        text = std::string("The help could not be opened: the help book ") + AppConst::kHelpBookFileName
            + " was not found. It was looked for as:";
        for (const std::string& place : DataFilePlaces(AppConst::kHelpBookFileName))
            text += "\n" + place;
        text += "\n" + std::string(wxFileName(wxGetCwd(), AppConst::kHelpBookFileName).GetFullPath().utf8_str());
    }
    ShowMessage(text);
}

} // namespace

bool CHelpBook::DisplayContents()
{
    if (!bookAdded_) {
        const wxString path = BookPath();
        bookAdded_ = wxFileName::FileExists(path) && controller_->AddBook(wxFileName(path), false);
        if (!bookAdded_) {
            ReportMissingBook(path);
            return false;
        }
    }
    if (!controller_->DisplayContents())
        return false;
    wxHtmlHelpWindow* window = controller_->GetHelpWindow();
    // Every topic in sight at once: the book has only a handful.
    if (window)
        if (wxTreeCtrl* contents = window->GetTreeCtrl())
            contents->ExpandAll();
    // The size is set again once the viewer is open, when a window manager
    // has told the size of the frame it puts around it; later the user's own
    // size and split stay.
    if (!viewerSized_) {
        if (wxFrame* frame = controller_->GetFrame())
            frame->SetSize(kViewerWidth, kViewerHeight);
        if (window)
            if (wxSplitterWindow* split = window->GetSplitterWindow())
                split->SetSashPosition(kContentsWidth);
        viewerSized_ = true;
    }
    return true;
}

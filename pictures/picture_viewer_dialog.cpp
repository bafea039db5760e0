/*
 * Builds the viewer dialog from its picture area and five skin buttons, and binds the buttons,
 * keys and close event to stepping, printing, deleting and ending. Load resolves a name from the
 * remembered IPictureNames against the save folder and reads the picture into picture_.
 * ShowPicture hands it to the area, and UpdateTitle shows the one-based position. Stepping and
 * deleting each run Load, ShowPicture and UpdateTitle in that order; each way of ending goes
 * through EndModal, which drops the picture before finishing.
 */
#include "pictures/picture_viewer_dialog.h"

#include "base/message_box.h"
#include "controls/finish_dialog.h"
#include "controls/skin_button.h"
#include "controls/window_frame.h"
#include "pictures/picture_area.h"
#include "pictures/picture_constants.h"
#include "pictures/picture_image.h"
#include "pictures/picture_names.h"
#include "pictures/picture_print_hook.h"
#include "pictures/picture_trash.h"
#include "pictures/picture_viewer_keys.h"
#include "pictures/snapshot_file.h"
#include "pictures/viewer_picture.h"
#include "resources/resource_ids.h"

#include <wx/bitmap.h>

using namespace PictureConst;

namespace {

// The button is created with new and given the dialog as parent, which destroys it with the
// dialog.
CSkinButton* MakeButton(wxWindow* parent, int id, int x, int y, int normal, int hover, int pressed)
{
    auto* button = new CSkinButton(parent, id, wxPoint(x, y));
    button->SetBitmaps(normal, hover, pressed);
    return button;
}

} // namespace

CPictureViewerDialog::CPictureViewerDialog(wxWindow* parent, SaveFolderSource saveFolder)
    // A caption bar, no system menu and no close box: the dialog's own buttons end it.
    : wxDialog(parent, wxID_ANY, kViewerCaption, wxDefaultPosition, wxDefaultSize, wxCAPTION),
      saveFolder_(std::move(saveFolder))
{
    SetBackgroundColour(*wxBLACK); // the buttons' cut-out parts show the dialog's colour
    // Shown at once at its size: the toolkit would otherwise wait for the
    // window manager's frame and then keep the outer size by narrowing the
    // inside, which pushes the picture off its middle.
    m_deferShow = false;

    area_ = new CPictureArea(this, kViewerPictureId, wxPoint(kViewerPictureX, kViewerPictureY),
                             wxSize(kViewerPictureWidth, kViewerPictureHeight));
    close_ = MakeButton(this, kViewerCloseId, kViewerCloseX, kViewerCloseY, ResourceId::kCloseNormal,
                        ResourceId::kCloseHover, ResourceId::kClosePressed);
    prev_ = MakeButton(this, kViewerPrevId, kViewerPrevX, kViewerPrevY, ResourceId::kPrevNormal,
                       ResourceId::kPrevHover, ResourceId::kPrevPressed);
    next_ = MakeButton(this, kViewerNextId, kViewerNextX, kViewerNextY, ResourceId::kNextNormal,
                       ResourceId::kNextHover, ResourceId::kNextPressed);
    print_ = MakeButton(this, kViewerPrintId, kViewerPrintX, kViewerPrintY, ResourceId::kPrintNormal,
                        ResourceId::kPrintHover, ResourceId::kPrintPressed);
    delete_ = MakeButton(this, kViewerDeleteId, kViewerDeleteX, kViewerDeleteY, ResourceId::kDeleteNormal,
                         ResourceId::kDeleteHover, ResourceId::kDeletePressed);

    // The inside is sized, not the outside: the frame a window manager puts
    // around the dialog would otherwise narrow it and push the picture off
    // its middle.
    SetClientSize(kViewerClientWidth, kViewerClientHeight);
    // In the middle of the window it was opened from, both frames counted.
    auto* owner = dynamic_cast<wxTopLevelWindow*>(parent ? wxGetTopLevelParent(parent) : nullptr);
    // The dialog is centred in the owner's outer rectangle only while the owner is on screen;
    // otherwise it falls back to CentreOnParent.
    if (owner && owner->IsShownOnScreen())
        CentreWithFrameIn(*this, OuterRect(*owner));
    else
        CentreOnParent();

    Bind(wxEVT_INIT_DIALOG, &CPictureViewerDialog::OnInitDialog, this);
    Bind(wxEVT_CHAR_HOOK, &CPictureViewerDialog::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CPictureViewerDialog::OnCloseWindow, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, kViewerCloseId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowPrevious(); }, kViewerPrevId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowNext(); }, kViewerNextId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PrintPicture(); }, kViewerPrintId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeletePicture(); }, kViewerDeleteId);
}

CPictureViewerDialog::~CPictureViewerDialog() = default;

// Maps the five button ids to their buttons; any other id gives null.
CSkinButton* CPictureViewerDialog::GetButton(int id) const
{
    switch (id) {
    case kViewerCloseId: return close_;
    case kViewerPrevId: return prev_;
    case kViewerNextId: return next_;
    case kViewerPrintId: return print_;
    case kViewerDeleteId: return delete_;
    default: return nullptr;
    }
}

// Assigning an empty picture frees the pixel memory held.
void CPictureViewerDialog::ReleasePicture() { picture_ = CPicture(); }

bool CPictureViewerDialog::Load(int index, IPictureNames* names)
{
    ReleasePicture();
    if (index < 0)
        return false;
    // The index is stored before the name is checked, so after a failed step the title still shows
    // the new position.
    currentIndex_ = index;
    // A null names keeps the names given before, so Load(2) after Load(0, &names) reads item 2 of
    // the same list.
    if (names)
        names_ = names;
    if (!names_)
        return false;

    const std::string name = names_->GetItemText(index);
    if (name.empty()) {
        ShowMessage(kErrorUnknownFileName);
        return false;
    }
    // The save folder is asked again for each picture, so a changed setting applies at the next
    // one.
    if (!LoadViewerPicture(JoinSaveFolder(saveFolder_(), name), picture_)) {
        ShowMessage(kErrorFileMissing);
        return false;
    }
    return true;
}

void CPictureViewerDialog::ShowPicture()
{
    if (!HasPicture())
        return;
    const wxImage image = PictureToImage(picture_);
    // An image that cannot be made leaves the area's old bitmap in place.
    if (image.IsOk())
        area_->SetBitmap(wxBitmap(image));
}

int CPictureViewerDialog::PictureCount() const { return names_ ? names_->GetItemCount() : 0; }

void CPictureViewerDialog::UpdateTitle()
{
    // The position is one-based: index 0 of 5 pictures reads as 1 of 5.
    SetTitle(wxString::Format(kViewerTitleFormat, currentIndex_ + 1, PictureCount()));
}

void CPictureViewerDialog::ShowPrevious()
{
    int index = currentIndex_ - 1;
    // Stepping back from the first picture wraps to the last: with 4 pictures, index 0 goes to 3;
    // with none, nothing happens.
    if (index < 0) {
        index = PictureCount() - 1;
        if (index < 0)
            return;
    }
    // When Load fails the picture is released, so ShowPicture does nothing and the previous bitmap
    // stays on screen.
    Load(index);
    ShowPicture();
    UpdateTitle();
}

void CPictureViewerDialog::ShowNext()
{
    int index = currentIndex_ + 1;
    // Stepping past the last picture wraps to the first: with 4 pictures, index 3 goes to 4, which
    // is not below 4, so 0.
    if (index >= PictureCount())
        index = 0;
    Load(index);
    ShowPicture();
    UpdateTitle();
}

void CPictureViewerDialog::PrintPicture()
{
    if (HasPicture())
        PrintPictureFor(this, picture_);
}

void CPictureViewerDialog::DeletePicture()
{
    if (!names_ || currentIndex_ < 0 || currentIndex_ >= PictureCount())
        return;
    const std::string name = names_->GetItemText(currentIndex_);
    if (name.empty())
        return;
    const std::string path = JoinSaveFolder(saveFolder_(), name);
    const TrashResult trashed = MoveToTrash(path);
    // Only Failed stops here; Gone carries on and takes the name out like a trashed file.
    if (trashed.outcome == TrashResult::Outcome::Failed) {
        ShowMessage(std::string(kErrorDeletingPicture) + "\n" + path + ": " + trashed.reason, MessageIcon::Exclamation,
                    kMessageCaption, this);
        return;
    }
    // Names that cannot lose items stop here, leaving the picture on view.
    if (!names_->RemoveItem(currentIndex_))
        return;
    // With no picture left the dialog ends with wxID_OK rather than cancel.
    if (PictureCount() == 0) {
        EndModal(wxID_OK);
        return;
    }
    // The next picture has moved into the place of the one deleted.
    Load(currentIndex_ < PictureCount() ? currentIndex_ : 0);
    ShowPicture();
    UpdateTitle();
}

void CPictureViewerDialog::EndModal(int returnCode)
{
    // The picture is released first, so the pixels are freed whether the dialog was modal or not.
    ReleasePicture();
    FinishDialog(*this, returnCode);
}

void CPictureViewerDialog::OnInitDialog(wxInitDialogEvent& event)
{
    // Skip lets the default initialisation run; the client size is set again and the picture shown
    // here because Load was done before ShowModal.
    event.Skip();
    SetClientSize(kViewerClientWidth, kViewerClientHeight);
    ShowPicture();
    UpdateTitle();
}

void CPictureViewerDialog::OnCharHook(wxKeyEvent& event)
{
    const ViewerKey* key = FindViewerKey(event.GetKeyCode());
    // Keys outside the viewer's table are skipped on, so other handlers still get them.
    if (!key) {
        event.Skip();
        return;
    }
    switch (key->action) {
    case ViewerKeyAction::Cancel:
        EndModal(wxID_CANCEL);
        break;
    case ViewerKeyAction::Accept:
        EndModal(wxID_OK);
        break;
    case ViewerKeyAction::Delete:
        DeletePicture();
        break;
    }
}

// A close request, such as one from the window manager, is never vetoed and ends the dialog as
// cancel.
void CPictureViewerDialog::OnCloseWindow(wxCloseEvent&) { EndModal(wxID_CANCEL); }

/*
 * Runs the Camera Options dialog. It keeps a working copy of the save folder and of the chosen
 * camera's row and key, and builds its controls, placing them from kOptionsPlaces. Picking a row
 * restarts the camera on that device at once. A listener on the camera refills the list whenever
 * its devices change, and the destructor removes that listener. Accept copies the working folder
 * and row into the settings, Cancel leaves them, and both end through FinishDialog.
 */
#include "app/camera_options_dialog.h"

#include "app/folder_picker.h"
#include "base/dialog_owner.h"
#include "base/settings_store.h"
#include "capture/camera.h"
#include "capture/device_settings_dialog.h"
#include "controls/compact_drop_down.h"
#include "controls/dialog_units.h"
#include "controls/finish_dialog.h"
#include "controls/skin_button.h"
#include "resources/resource_ids.h"

#include <wx/choice.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>

using namespace CaptureConst;

CCameraOptionsDialog::CCameraOptionsDialog(wxWindow* parent, CCamera* camera, const CFolderPicker& picker,
                                           MorfelloSettings& settings)
    : wxDialog(parent, wxID_ANY, kOptionsCaption, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU),
      camera_(camera),
      picker_(picker),
      settings_(settings)
{
    SetFont(DialogUnits::TemplateFont());
    SetSize(kOptionsWidth, kOptionsHeight);

    // Black dialog, white texts; the folder box black on white. The list
    // keeps the desktop's colours.
    SetBackgroundColour(*wxBLACK);
    auto* folderLabel = new wxStaticText(this, kIdFolderLabel, kFolderLabelText);
    auto* cameraLabel = new wxStaticText(this, kIdCameraLabel, kCameraLabelText);
    for (wxStaticText* label : {folderLabel, cameraLabel})
        label->SetForegroundColour(*wxWHITE);
    folderEdit_ = new wxTextCtrl(this, kIdFolderEdit, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_READONLY | wxBORDER_SIMPLE);
    folderEdit_->SetForegroundColour(*wxBLACK);
    folderEdit_->SetBackgroundColour(*wxWHITE);
    // Only Browse... changes the folder.
    folderEdit_->Disable();
    cameraList_ = new wxChoice(this, kIdCameraList);
    UseCompactHeight(cameraList_);

    browse_ = new CSkinButton(this, kIdBrowse);
    configure_ = new CSkinButton(this, kIdConfigure);
    ok_ = new CSkinButton(this, kIdOptionsOk);
    cancel_ = new CSkinButton(this, kIdOptionsCancel);
    // PlaceControls finds the controls by id with FindWindow, so it must run after all of them
    // exist; an id with no control is skipped.
    PlaceControls();
    // ChangeValue sets the box without sending a text event; the box shows the stored folder, and
    // folder_ gets its working copy just below.
    folderEdit_->ChangeValue(GetFolderText(settings.SaveFolder));

    ok_->SetBitmaps(ResourceId::kOkNormal, ResourceId::kOkHover, ResourceId::kOkPressed);
    cancel_->SetBitmaps(ResourceId::kCancelNormal, ResourceId::kCancelHover, ResourceId::kCancelPressed);
    browse_->SetBitmaps(ResourceId::kBrowseNormal, ResourceId::kBrowseHover, ResourceId::kBrowsePressed);
    configure_->SetBitmaps(ResourceId::kConfigureNormal, ResourceId::kConfigureHover,
                           ResourceId::kConfigurePressed);

    SetFolder(GetFolderText(settings.SaveFolder));

    const int count = camera_ ? camera_->DeviceCount() : 0;
    // With no devices, DeviceIdx is reset to 0 at once, before OK or Cancel.
    if (count == 0)
        settings.DeviceIdx = 0;
    // A stored row past the list (a camera unplugged since) selects nothing.
    if (settings.DeviceIdx >= 0 && settings.DeviceIdx < count)
        selectedKey_ = camera_->Device(settings.DeviceIdx).key;
    selectedRow_ = settings.DeviceIdx;
    FillCameraList();
    if (camera_)
        camera_->SetDevicesChangedListener([this] { FillCameraList(); });

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); }, kIdBrowse);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Configure(); }, kIdConfigure);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, kIdOptionsOk);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, kIdOptionsCancel);
    cameraList_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) { CameraPicked(event.GetSelection()); });
    Bind(wxEVT_CHAR_HOOK, &CCameraOptionsDialog::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cancel(); });
}

void CCameraOptionsDialog::PlaceControls()
{
    for (const OptionsControlPlace& place : kOptionsPlaces) {
        wxWindow* control = FindWindow(place.id);
        if (!control)
            continue;
        // Sizes come from dialog units; each control then gets its own adjustment below.
        wxSize size = DialogUnits::ToPixels(wxSize(place.widthUnits, place.heightUnits));
        if (dynamic_cast<wxStaticText*>(control)) {
            // The desktop's text may need a little more room than the template's font.
            size.IncTo(control->GetBestSize());
        } else if (control == cameraList_) {
            // The template's height counts the open list too; closed, the
            // list is one dialog line high, like the folder box.
            size.y = DialogUnits::ToPixelsY(kDialogLineUnits);
        }
        control->SetSize(place.x, place.y, size.x, size.y);
    }
}

wxString CCameraOptionsDialog::GetFolder() const { return GetFolderText(folder_); }

void CCameraOptionsDialog::SetFolder(const wxString& folder) { SetFolderText(folder_, folder); }

CSkinButton* CCameraOptionsDialog::GetButton(int id) const
{
    switch (id) {
    case kIdOptionsOk: return ok_;
    case kIdOptionsCancel: return cancel_;
    case kIdBrowse: return browse_;
    case kIdConfigure: return configure_;
    default: return nullptr;
    }
}

void CCameraOptionsDialog::Browse()
{
    // The box is refreshed from folder_ afterwards, so it shows whatever the picker left there.
    picker_.BrowseForFolder(folder_, kBrowseTitle);
    folderEdit_->ChangeValue(GetFolder());
}

void CCameraOptionsDialog::Configure()
{
    ShowDeviceSettings(this, camera_);
}

CCameraOptionsDialog::~CCameraOptionsDialog()
{
    if (camera_)
        camera_->SetDevicesChangedListener(nullptr);
}

void CCameraOptionsDialog::FillCameraList()
{
    // The list is rebuilt and the selection found again by key, because rows shift when cameras
    // come or go. Example: the chosen camera was row 2 and row 0 is pulled out: it is now row 1,
    // and selectedRow_ follows.
    cameraList_->Clear();
    const int count = camera_ ? camera_->DeviceCount() : 0;
    for (int row = 0; row < count; ++row)
        cameraList_->Append(wxString::FromUTF8(camera_->Device(row).name));
    const int row = camera_ ? camera_->RowOfKey(selectedKey_) : -1;
    // A chosen camera that was pulled out leaves nothing chosen: its old row
    // may hold another camera now, so OK keeps the stored row as it is.
    chosenCameraGone_ = row < 0 && !selectedKey_.empty();
    if (row >= 0) {
        cameraList_->SetSelection(row);
        selectedRow_ = row;
    }
}

void CCameraOptionsDialog::CameraPicked(int row)
{
    // wxChoice reports no selection as a negative row.
    if (row < 0)
        return;
    // The row is recorded and the flag cleared before the range check, so OK stores a picked row
    // even when no camera restart follows.
    selectedRow_ = row;
    chosenCameraGone_ = false;
    if (!camera_ || row >= camera_->DeviceCount())
        return;
    selectedKey_ = camera_->Device(row).key;
    // The wait cursor lasts until the restart returns.
    wxBusyCursor wait;
    // The restart uses the device's position, not the list row, and the current HighQuality
    // setting.
    camera_->RestartWithDevice(camera_->Device(row).position, settings_.HighQuality);
}

void CCameraOptionsDialog::Accept()
{
    // An empty folder is never stored; a changed one is stored and logged.
    if (!folder_.empty() && folder_ != settings_.SaveFolder) {
        settings_.SaveFolder = folder_;
        wxLogVerbose("Save folder chosen: %s", GetFolderText(folder_));
    }
    // A camera pulled out while the dialog is open leaves DeviceIdx as it was.
    if (!chosenCameraGone_)
        settings_.DeviceIdx = selectedRow_;
    Finish(wxID_OK);
}

void CCameraOptionsDialog::Cancel()
{
    Finish(wxID_CANCEL);
}

void CCameraOptionsDialog::Finish(int code)
{
    FinishDialog(*this, code);
}

void CCameraOptionsDialog::OnCharHook(wxKeyEvent& event)
{
    // Enter works as OK and Esc as Cancel; other keys go on to the dialog's usual handling.
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        Accept();
        break;
    case WXK_ESCAPE:
        Cancel();
        break;
    default:
        event.Skip();
    }
}

int ShowCameraOptions(wxWindow* owner, CCamera* camera, CFolderPicker& picker, MorfelloSettings& settings)
{
    CCameraOptionsDialog dialog(DialogOwner(owner), camera, picker, settings);
    return dialog.ShowModal();
}

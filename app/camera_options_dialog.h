// CCameraOptionsDialog: the modal "Camera Options" dialog, where the user
// picks the folder for saved pictures and the camera. Picking a camera in the
// list switches the live picture to it at once (under the wait cursor), and
// that camera stays live whichever way the dialog closes. OK (or Enter) keeps
// the folder and the camera's row in SaveFolder and DeviceIdx; Cancel (Esc,
// the close box) keeps both settings as they were. The dialog does not write
// the settings store: the command that opened it does, after it closes.
//
// Look: black, white texts, the folder in black on white, skinned buttons.
#pragma once

#include "capture/capture_constants.h"

#include <wx/dialog.h>

#include <string>

class CCamera;
class CFolderPicker;
class CSkinButton;
struct MorfelloSettings;
class wxChoice;
class wxTextCtrl;

class CCameraOptionsDialog : public wxDialog {
public:
    // camera may be null (no camera: the list stays empty). The picker runs
    // the folder chooser; OK writes the chosen folder and camera row into
    // settings. All three must outlive the dialog.
    CCameraOptionsDialog(wxWindow* parent, CCamera* camera, const CFolderPicker& picker, MorfelloSettings& settings);
    ~CCameraOptionsDialog() override;

    // What the controls do (the buttons, the list, Enter and Esc run these).
    // Browse...: lets the user choose a folder, starting at the one shown.
    void Browse();
    // Configure...: the camera's own settings window.
    void Configure();
    // The list's selection changed to `row`: switches the live camera.
    void CameraPicked(int row);
    // OK: SaveFolder := the folder (when there is one),
    // DeviceIdx := the row last picked; closes with wxID_OK.
    void Accept();
    // Cancel: closes with wxID_CANCEL, settings untouched.
    void Cancel();

    // The folder being edited.
    wxString GetFolder() const;
    // The device list row last picked.
    int GetSelectedRow() const { return selectedRow_; }
    wxTextCtrl* GetFolderEdit() const { return folderEdit_; }
    wxChoice* GetCameraList() const { return cameraList_; }
    // One of the four skinned buttons, by control id; null for another id.
    CSkinButton* GetButton(int id) const;

private:
    void PlaceControls();
    // Fills the list from the camera's device list, the camera last picked
    // (by its key) chosen wherever its row now is. Runs again whenever
    // cameras come or go while the dialog is open.
    void FillCameraList();
    void SetFolder(const wxString& folder);
    // Ends the modal run (or hides a dialog shown without one) with `code`.
    void Finish(int code);
    void OnCharHook(wxKeyEvent& event);

    CCamera* const camera_;
    const CFolderPicker& picker_;
    MorfelloSettings& settings_;
    // A resolved path, as SaveFolder holds it.
    std::string folder_;
    // The row OK stores, and the key of the camera in it.
    int selectedRow_ = 0;
    std::string selectedKey_;
    // The chosen camera is not in the list (pulled out while the dialog is open).
    bool chosenCameraGone_ = false;

    wxTextCtrl* folderEdit_ = nullptr;
    wxChoice* cameraList_ = nullptr;
    CSkinButton* ok_ = nullptr;
    CSkinButton* cancel_ = nullptr;
    CSkinButton* browse_ = nullptr;
    CSkinButton* configure_ = nullptr;
};

// The "Camera Options..." command's dialog run: shows the dialog modally over
// `owner` and returns wxID_OK or wxID_CANCEL. Saving the settings afterwards
// is the caller's.
int ShowCameraOptions(wxWindow* owner, CCamera* camera, CFolderPicker& picker, MorfelloSettings& settings);

// Choosing the folder of saved pictures: the user's default picture folder and
// the folder-browse dialog.
#pragma once

#include "base/folder_text.h"

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <string>

class wxWindow;

// What the folder-browse dialog is asked to show.
struct FolderDialogRequest {
    wxWindow* owner = nullptr;
    wxString title;
    wxString initialFolder;
    long style = 0;
};

// Shows a folder-browse dialog; true with the chosen folder in `chosen`, false
// when the user cancelled.
using FolderDialogFunction = std::function<bool(const FolderDialogRequest& request, wxString& chosen)>;

// The desktop's own folder chooser (wxDirDialog).
bool ShowFolderDialog(const FolderDialogRequest& request, wxString& chosen);

class CFolderPicker {
public:
    explicit CFolderPicker(wxWindow* owner);

    // The user's picture folder (see DefaultPictureFolder), with no sub-folder
    // added. False when its path is too long to be used, and folder is then
    // left alone.
    bool GetDefaultFolder(std::string& folder) const;

    // Lets the user choose an existing folder, starting at the one given.
    // The folder changes only when the user chose one.
    void BrowseForFolder(std::string& folder, const wxString& title) const;

    // Replaces the dialog (tests cannot drive the desktop's folder chooser).
    void SetFolderDialog(FolderDialogFunction dialog) { dialog_ = std::move(dialog); }

private:
    wxWindow* owner_;
    FolderDialogFunction dialog_ = ShowFolderDialog;
};

class CProgramSettings;

// First run: with no folder set, pictures go to the user's picture folder, and
// that choice is stored at once. Nothing changes when the picker finds none.
void UseDefaultSaveFolderIfEmpty(CProgramSettings& settings, const CFolderPicker& picker);

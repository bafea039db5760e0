#include "app/folder_picker.h"

#include "app/program_settings.h"
#include "base/dialog_owner.h"
#include "base/user_folders.h"

#include <wx/dirdlg.h>
#include <wx/log.h>

bool ShowFolderDialog(const FolderDialogRequest& request, wxString& chosen)
{
    wxDirDialog dialog(DialogOwner(request.owner), request.title, request.initialFolder, request.style);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    chosen = dialog.GetPath();
    return true;
}

CFolderPicker::CFolderPicker(wxWindow* owner) : owner_(owner) {}

bool CFolderPicker::GetDefaultFolder(std::string& folder) const
{
    // Not the toolkit's lookup: it answers the home folder when the desktop
    // names no picture folder, and pictures would pile up there for good.
    return SetFolderText(folder, wxString::FromUTF8(DefaultPictureFolder()));
}

void CFolderPicker::BrowseForFolder(std::string& folder, const wxString& title) const
{
    FolderDialogRequest request;
    request.owner = owner_;
    request.title = title;
    request.initialFolder = GetFolderText(folder);
    // Only folders that exist can be chosen (pictures are written straight into it).
    request.style = wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST;

    wxString chosen;
    if (dialog_(request, chosen) && !chosen.empty())
        SetFolderText(folder, chosen);
}

void UseDefaultSaveFolderIfEmpty(CProgramSettings& settings, const CFolderPicker& picker)
{
    std::string& folder = settings.Values().SaveFolder;
    if (!folder.empty()) {
        wxLogVerbose("Save folder: %s", GetFolderText(folder));
        return;
    }
    if (!picker.GetDefaultFolder(folder)) {
        wxLogVerbose("No save folder: the desktop's picture folder is too long a path");
        return;
    }
    wxLogVerbose("Save folder chosen: %s (the desktop's picture folder)", GetFolderText(folder));
    settings.Save();
}

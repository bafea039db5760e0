// Picking a row of the Camera Options list as the user does: the list's
// selection event, which switches the live camera at once.
#pragma once

#include "app/camera_options_dialog.h"

#include <wx/choice.h>

inline void PickCameraRow(CCameraOptionsDialog& dialog, int row)
{
    wxChoice* list = dialog.GetCameraList();
    list->SetSelection(row);
    wxCommandEvent pick(wxEVT_CHOICE, list->GetId());
    pick.SetInt(row);
    pick.SetEventObject(list);
    list->ProcessWindowEvent(pick);
}

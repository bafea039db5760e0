// Stand-ins until the dialogs themselves exist: the camera dialogs show
// nothing, the About box is a plain message with the name and version.
#include "app/frame_dialogs.h"

#include "app/message_box.h"

void ShowVideoSettings(wxWindow*, CCamera*) {}

void ShowCameraOptions(wxWindow*, CCamera*, CFolderPicker*) {}

void ShowAboutBox(wxWindow* owner)
{
    ShowMessage("Morfello 1.4", MessageIcon::Information, "About Morfello", owner);
}

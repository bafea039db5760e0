// The dialogs the main window opens for the camera and for the About box.
// Each is one function, so that the dialogs can be built and tested on their
// own; the main window only calls them.
#pragma once

class CCamera;
class CFolderPicker;
class wxWindow;

// "&Video Settings...": the camera's own settings window, modal; nothing
// without a camera or an open device.
void ShowVideoSettings(wxWindow* owner, CCamera* camera);

// "Camera Options...": the camera and save-folder dialog, modal. The caller
// stores the settings after it closes, whichever way it closed.
void ShowCameraOptions(wxWindow* owner, CCamera* camera, CFolderPicker* picker);

// "&About Morfello...": the About box, modal.
void ShowAboutBox(wxWindow* owner);

// The camera's own settings window: every control the running camera offers,
// grouped under their headings - integers as sliders with their value beside
// them, on/off settings as check boxes, choices as drop-down lists, actions as
// buttons. A change goes to the camera at once (the picture behind the window
// follows live); the window then shows what the camera made of it, including
// controls that became locked or free by it. Close (or Esc) ends it.
#pragma once

#include "capture/device_controls.h"

#include <wx/dialog.h>

#include <cstdint>
#include <vector>

class CCamera;
class wxStaticText;

class CDeviceSettingsDialog : public wxDialog {
public:
    // The controls are not owned and must outlive the dialog.
    CDeviceSettingsDialog(wxWindow* parent, IDeviceControls& controls);

    // The window that edits control `id` (a wxSlider, wxCheckBox, wxChoice or
    // wxButton), or null.
    wxWindow* FindControlWindow(std::uint32_t id) const;
    // The heading texts, in order.
    std::vector<wxString> GroupHeadings() const { return headings_; }

private:
    struct Row {
        DeviceControl control;
        wxStaticText* label = nullptr;
        wxWindow* editor = nullptr;
        wxStaticText* valueText = nullptr; // integers only
    };

    void BuildRows(wxWindow* panel, wxSizer* panelSizer);
    void AddRow(wxWindow* parent, wxSizer* grid, const DeviceControl& control);
    // Sends a value of row `index` to the camera and shows the outcome.
    void Change(std::size_t index, int value);
    // Reads every control back. The editor of row `keep` (one the user is
    // dragging) keeps its position unless the camera refused the value.
    void ShowCurrentValues(std::size_t keep, bool refused);
    static void ShowValue(Row& row, bool moveEditor);

    IDeviceControls& controls_;
    std::vector<Row> rows_;
    std::vector<wxString> headings_;
};

// What the "&Video Settings..." command and the Camera Options dialog's
// "Configure..." button call: the camera's settings window over `owner`.
// False without a camera or without a running capture chain; true otherwise.
bool ShowDeviceSettings(wxWindow* owner, CCamera* camera);

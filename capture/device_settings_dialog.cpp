/*
 * Builds the camera settings dialog from one read of the controls and then keeps it in step with
 * the device. BuildRows puts one grid per group inside a static box. AddRow adds a label, an
 * editor and, for integers, a value text to each row. rows_ holds each control's last known state
 * beside its windows. Every editor event goes through Change, which snaps integers to their step,
 * sends the value, and rereads the whole list so that values and locks the device changed show up
 * in every row.
 */
#include "capture/device_settings_dialog.h"

#include "capture/camera.h"
#include "capture/capture_constants.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

constexpr int kBorder = 10;
constexpr int kGap = 6;

// The value of an integer control nearest to `value` that the control's steps reach.
int SnapToStep(const DeviceControl& control, int value)
{
    // A step below 1 counts as 1. The value is rounded to the nearest step from the minimum and
    // then clamped into the range. With minimum 0 and step 5, 7 becomes 5 and 8 becomes 10. Using
    // long long keeps value minus minimum from overflowing int.
    const long long step = std::max(control.step, 1);
    const long long offset = static_cast<long long>(value) - control.minimum;
    long long snapped = control.minimum + (offset + step / 2) / step * step;
    snapped = std::clamp<long long>(snapped, control.minimum, control.maximum);
    return static_cast<int>(snapped);
}

wxString ValueText(int value) { return wxString::Format("%d", value); }

// Wide enough for the longest value of the range.
int ValueTextWidth(wxWindow* window, const DeviceControl& control)
{
    const int a = window->GetTextExtent(ValueText(control.minimum)).x;
    const int b = window->GetTextExtent(ValueText(control.maximum)).x;
    return std::max(a, b) + 4;
}

wxFlexGridSizer* NewGrid()
{
    // The three columns hold the label, the editor and the value text; only the editor column
    // grows.
    auto* grid = new wxFlexGridSizer(3, kGap, 2 * kGap);
    grid->AddGrowableCol(1, 1);
    return grid;
}

} // namespace

CDeviceSettingsDialog::CDeviceSettingsDialog(wxWindow* parent, IDeviceControls& controls)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(controls.SourceName() + CaptureConst::kSettingsCaptionSuffix)),
      controls_(controls)
{
    auto* panel = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    BuildRows(panel, panelSizer);
    panel->SetSizer(panelSizer);
    panel->SetScrollRate(0, 10);

    // As tall as the list, up to a limit past which it scrolls.
    const wxSize listSize = panelSizer->ComputeFittingClientSize(panel);
    // The panel's height is capped at kSettingsMaxListHeight; a longer list scrolls 10 pixels per
    // step.
    panel->SetMinClientSize(wxSize(listSize.x, std::min(listSize.y, CaptureConst::kSettingsMaxListHeight)));
    panel->FitInside();

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_CLOSE));
    buttons->Realize();
    // Close ends the dialog both as its affirmative button and on Esc.
    SetAffirmativeId(wxID_CLOSE);
    SetEscapeId(wxID_CLOSE);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(panel, 1, wxEXPAND | wxALL, kBorder);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
    SetSizerAndFit(top);
    CentreOnParent();
}

void CDeviceSettingsDialog::BuildRows(wxWindow* panel, wxSizer* panelSizer)
{
    const std::vector<DeviceControl> list = controls_.ReadControls();
    rows_.reserve(list.size());
    wxSizer* grid = nullptr;
    wxWindow* rowParent = panel; // a group's rows belong to its box
    for (const DeviceControl& control : list) {
        if (control.kind == DeviceControl::Kind::Group) {
            headings_.push_back(wxString::FromUTF8(control.name));
            auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, headings_.back());
            grid = NewGrid();
            box->Add(grid, 0, wxEXPAND | wxALL, kGap);
            panelSizer->Add(box, 0, wxEXPAND | wxBOTTOM, kGap);
            // The group's row windows are created as children of the box's static box, as
            // wxStaticBoxSizer expects.
            rowParent = box->GetStaticBox();
            continue;
        }
        // Controls listed before any heading get a plain grid with no box. After a heading, later
        // controls join the latest group's grid.
        if (!grid) { // controls before any heading
            grid = NewGrid();
            panelSizer->Add(grid, 0, wxEXPAND | wxBOTTOM, kGap);
        }
        AddRow(rowParent, grid, control);
    }
    // Every group's columns line up with the others'.
    int labelWidth = 0;
    int valueWidth = 0;
    // Each group has its own grid, so label and value widths are made the same across all groups
    // by setting every row to the largest.
    for (const Row& row : rows_) {
        labelWidth = std::max(labelWidth, row.label->GetBestSize().x);
        if (row.valueText)
            valueWidth = std::max(valueWidth, row.valueText->GetMinSize().x);
    }
    for (Row& row : rows_) {
        row.label->SetMinSize(wxSize(labelWidth, -1));
        if (row.valueText)
            row.valueText->SetMinSize(wxSize(valueWidth, -1));
    }
}

void CDeviceSettingsDialog::AddRow(wxWindow* parent, wxSizer* grid, const DeviceControl& control)
{
    // The event handlers capture this index, which stays a valid position in rows_ because rows
    // are only appended.
    const std::size_t index = rows_.size();
    rows_.push_back(Row{control});
    Row& row = rows_.back();
    const wxString name = wxString::FromUTF8(control.name);

    switch (control.kind) {
    case DeviceControl::Kind::Integer: {
        auto* slider = new wxSlider(parent, wxID_ANY, control.value, control.minimum, control.maximum,
                                    wxDefaultPosition, wxSize(CaptureConst::kSettingsSliderWidth, -1));
        slider->SetLineSize(std::max(control.step, 1));
        // The page size is a tenth of the range but never less than one step: 0 to 255 with step 1
        // gives 25.
        slider->SetPageSize(std::max(control.step, (control.maximum - control.minimum) / 10));
        slider->Bind(wxEVT_SLIDER, [this, index, slider](wxCommandEvent&) { Change(index, slider->GetValue()); });
        row.editor = slider;
        row.valueText = new wxStaticText(parent, wxID_ANY, ValueText(control.value), wxDefaultPosition,
                                         wxSize(ValueTextWidth(parent, control), -1), wxALIGN_RIGHT);
        break;
    }
    case DeviceControl::Kind::Boolean: {
        auto* check = new wxCheckBox(parent, wxID_ANY, wxEmptyString);
        check->SetValue(control.value != 0);
        check->Bind(wxEVT_CHECKBOX, [this, index](wxCommandEvent& event) { Change(index, event.IsChecked()); });
        row.editor = check;
        break;
    }
    case DeviceControl::Kind::Menu: {
        auto* choice = new wxChoice(parent, wxID_ANY);
        for (const auto& item : control.menuItems)
            choice->Append(wxString::FromUTF8(item.second));
        choice->Bind(wxEVT_CHOICE, [this, index](wxCommandEvent& event) {
            const int selection = event.GetSelection();
            // The selected position is mapped back to that menu item's own value, which is what
            // the device takes.
            const auto& items = rows_[index].control.menuItems;
            if (selection >= 0 && static_cast<std::size_t>(selection) < items.size())
                Change(index, items[static_cast<std::size_t>(selection)].first);
        });
        row.editor = choice;
        break;
    }
    case DeviceControl::Kind::Button: {
        auto* button = new wxButton(parent, wxID_ANY, name);
        // Any value performs a button's action; 0 is sent.
        button->Bind(wxEVT_BUTTON, [this, index](wxCommandEvent&) { Change(index, 0); });
        row.editor = button;
        break;
    }
    case DeviceControl::Kind::Group:
        break;
    }

    const int centre = wxALIGN_CENTER_VERTICAL;
    // A button shows its name on itself, so its label cell stays empty.
    row.label = new wxStaticText(parent, wxID_ANY, control.kind == DeviceControl::Kind::Button ? wxString() : name);
    grid->Add(row.label, 0, centre);
    // Only sliders stretch across the growable column.
    grid->Add(row.editor, 1, centre | (control.kind == DeviceControl::Kind::Integer ? int(wxEXPAND) : 0));
    if (row.valueText)
        grid->Add(row.valueText, 0, centre);
    else
        grid->AddSpacer(0);
    // Sets the initial value and applies the locked state to the new editor.
    ShowValue(row, true);
}

wxWindow* CDeviceSettingsDialog::FindControlWindow(std::uint32_t id) const
{
    for (const Row& row : rows_)
        if (row.control.id == id)
            return row.editor;
    return nullptr;
}

void CDeviceSettingsDialog::Change(std::size_t index, int value)
{
    if (index >= rows_.size())
        return;
    Row& row = rows_[index];
    // Only integer values are snapped; booleans, menu values and button presses are sent
    // unchanged.
    if (row.control.kind == DeviceControl::Kind::Integer)
        value = SnapToStep(row.control, value);
    // The list is reread whether the device accepted or refused, because one change can alter
    // other controls' values or locks.
    const bool refused = !controls_.SetValue(row.control.id, value);
    ShowCurrentValues(index, refused);
}

void CDeviceSettingsDialog::ShowCurrentValues(std::size_t keep, bool refused)
{
    // Rows are matched by id rather than by position, since the new list may leave out controls
    // that are now disabled.
    const std::vector<DeviceControl> now = controls_.ReadControls();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        const auto found = std::find_if(now.begin(), now.end(),
                                        [&row](const DeviceControl& c) { return c.id == row.control.id; });
        if (found == now.end())
            continue; // gone from the list (disabled): keep what is shown
        row.control.value = found->value;
        row.control.locked = found->locked;
        // The editor in use is not moved, so a slider being dragged does not jump. If the device
        // refused, it is moved to the value the device kept.
        ShowValue(row, i != keep || refused);
    }
}

void CDeviceSettingsDialog::ShowValue(Row& row, bool moveEditor)
{
    const DeviceControl& control = row.control;
    if (row.valueText)
        row.valueText->SetLabel(ValueText(control.value));
    // The locked state is applied on every call, even when the editor keeps its position.
    row.editor->Enable(!control.locked);
    if (!moveEditor)
        return;
    // The editor's kind is found by dynamic_cast; a button matches none of these and has no value
    // to show.
    if (auto* slider = dynamic_cast<wxSlider*>(row.editor)) {
        slider->SetValue(control.value);
    } else if (auto* check = dynamic_cast<wxCheckBox*>(row.editor)) {
        check->SetValue(control.value != 0);
    } else if (auto* choice = dynamic_cast<wxChoice*>(row.editor)) {
        const auto& items = control.menuItems;
        const auto found = std::find_if(items.begin(), items.end(),
                                        [&control](const auto& item) { return item.first == control.value; });
        // A value that matches no menu item clears the selection.
        choice->SetSelection(found == items.end() ? wxNOT_FOUND : static_cast<int>(found - items.begin()));
    }
}

std::unique_ptr<IDeviceControls> CCamera::OpenDeviceControls()
{
    return device_ ? device_->OpenControls() : nullptr;
}

bool CCamera::ShowDeviceSettings(wxWindow* owner)
{
    // Returns false only when there is no device.
    if (!device_)
        return false;
    std::unique_ptr<IDeviceControls> controls = device_->OpenControls();
    // A camera with nothing to offer shows nothing, silently.
    if (!controls || !HasUsableControls(controls->ReadControls()))
        return true;
    // The controls object lives in this function and so outlives the modal dialog that borrows it.
    CDeviceSettingsDialog dialog(owner, *controls);
    dialog.ShowModal();
    return true;
}

bool ShowDeviceSettings(wxWindow* owner, CCamera* camera)
{
    return camera && camera->ShowDeviceSettings(owner);
}

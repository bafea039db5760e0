// The camera's settings window: against scripted controls for what it shows
// and sends, and against a fake camera's colour balance for the live effect.
#include "capture/device_settings_dialog.h"

#include "fakes/live_dialog_camera.h"
#include "support/dialog_testing.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>

#include <algorithm>
#include <map>

namespace {

using Kind = DeviceControl::Kind;

// Controls that behave like a small camera: exposure time is locked while
// exposure is automatic, and the device refuses odd zoom values.
class CScriptedControls : public IDeviceControls {
public:
    // Ids run from 1 to 10 in declaration order and are what the dialog's editors are looked up
    // by.
    enum : std::uint32_t { kPicture = 1, kBrightness, kContrast, kAutoWhite, kPowerLine, kReset, kCamera, kAutoExposure,
                           kExposure, kZoom };
    // Menu values, not positions: the Auto Exposure menu lists kManual at position 0 and kAuto at
    // position 1, so choosing item 0 must send 1.
    static constexpr int kManual = 1;
    static constexpr int kAuto = 3;

    CScriptedControls()
    {
        list = {
            Group(kPicture, "Picture"),
            Integer(kBrightness, "Brightness", -64, 64, 1, 10),
            Integer(kContrast, "Contrast", 0, 100, 5, 50),
            Control(kAutoWhite, Kind::Boolean, "White Balance, Automatic", 1),
            Menu(kPowerLine, "Power Line Frequency", {{0, "Disabled"}, {1, "50 Hz"}, {2, "60 Hz"}}, 1),
            Control(kReset, Kind::Button, "Reset Pan/Tilt", 0),
            Group(kCamera, "Camera"),
            Menu(kAutoExposure, "Auto Exposure", {{kManual, "Manual Mode"}, {kAuto, "Aperture Priority Mode"}}, kAuto),
            Integer(kExposure, "Exposure Time, Absolute", 3, 2047, 1, 250),
            Integer(kZoom, "Zoom, Absolute", 0, 10, 1, 0),
        };
        // Exposure starts locked because Auto Exposure starts at kAuto, matching the rule SetValue
        // keeps afterwards.
        Find(kExposure).locked = true;
    }

    std::string SourceName() const override { return "Capture Source"; }
    std::vector<DeviceControl> ReadControls() override
    {
        // Counts reads so a test can see how often the dialog asks the controls again.
        ++reads;
        return list;
    }
    bool SetValue(std::uint32_t id, int value) override
    {
        // Every call is recorded first, so refused values still show up in sets.
        sets.emplace_back(id, value);
        // An odd zoom is refused without storing it, so the stored value stays at what the camera
        // last accepted.
        if (id == kZoom && value % 2 != 0)
            return false;
        DeviceControl& control = Find(id);
        // Buttons carry no value, so pressing one leaves the stored value alone.
        if (control.kind != Kind::Button)
            control.value = value;
        if (id == kAutoExposure)
            Find(kExposure).locked = value != kManual;
        return true;
    }

    DeviceControl& Find(std::uint32_t id)
    {
        // Returns the stored control by reference, so SetValue and the tests change the same
        // scripted state.
        return *std::find_if(list.begin(), list.end(), [id](const DeviceControl& c) { return c.id == id; });
    }

    // What ReadControls returns; sets lists each SetValue call as (id, value) in call order.
    std::vector<DeviceControl> list;
    std::vector<std::pair<std::uint32_t, int>> sets;
    int reads = 0;

private:
    static DeviceControl Control(std::uint32_t id, Kind kind, const std::string& name, int value)
    {
        DeviceControl control;
        control.id = id;
        control.kind = kind;
        control.name = name;
        // A Boolean control gets maximum 1. Other kinds keep 0 here unless Integer sets the real
        // range.
        control.maximum = kind == Kind::Boolean ? 1 : 0;
        control.value = value;
        return control;
    }
    static DeviceControl Group(std::uint32_t id, const std::string& name) { return Control(id, Kind::Group, name, 0); }
    static DeviceControl Integer(std::uint32_t id, const std::string& name, int minimum, int maximum, int step,
                                 int value)
    {
        DeviceControl control = Control(id, Kind::Integer, name, value);
        control.minimum = minimum;
        control.maximum = maximum;
        control.step = step;
        return control;
    }
    static DeviceControl Menu(std::uint32_t id, const std::string& name,
                              std::vector<std::pair<int, std::string>> items, int value)
    {
        DeviceControl control = Control(id, Kind::Menu, name, value);
        control.menuItems = std::move(items);
        return control;
    }
};

template <class Editor>
Editor* EditorOf(CDeviceSettingsDialog& dialog, std::uint32_t id)
{
    // Looks up the window the dialog made for a control id and casts it to the expected wx type. A
    // missing window or a different type records a failure and yields null.
    auto* editor = dynamic_cast<Editor*>(dialog.FindControlWindow(id));
    EXPECT_NE(editor, nullptr) << "control " << id;
    return editor;
}

void MoveSlider(wxSlider* slider, int value)
{
    slider->SetValue(value);
    // The event is built and processed by hand so that the dialog's slider handler runs just as it
    // would for a drag.
    wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
    moved.SetInt(value);
    moved.SetEventObject(slider);
    slider->ProcessWindowEvent(moved);
}

void Toggle(wxCheckBox* check)
{
    // Flips the box and sends the new state as the event's integer, so a checked box sends 0.
    check->SetValue(!check->GetValue());
    wxCommandEvent toggled(wxEVT_CHECKBOX, check->GetId());
    toggled.SetInt(check->GetValue());
    toggled.SetEventObject(check);
    check->ProcessWindowEvent(toggled);
}

void Choose(wxChoice* choice, int item)
{
    choice->SetSelection(item);
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    chosen.SetInt(item);
    chosen.SetEventObject(choice);
    choice->ProcessWindowEvent(chosen);
}

void Press(wxButton* button)
{
    // A button has no state to set; only the click event is sent.
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

class DeviceSettingsDialogTest : public testing::Test {
protected:
    using C = CScriptedControls;
    // A fresh set of scripted controls for each test, so sets and locks never leak between tests.
    CScriptedControls controls;
};

TEST_F(DeviceSettingsDialogTest, ShowsEveryControlWithItsValueUnderItsHeading)
{
    CDeviceSettingsDialog dialog(nullptr, controls);
    // The title is the source name followed by " Properties".
    EXPECT_EQ(dialog.GetTitle(), "Capture Source Properties");
    EXPECT_EQ(dialog.GroupHeadings(), (std::vector<wxString>{"Picture", "Camera"}));

    EXPECT_EQ(EditorOf<wxSlider>(dialog, C::kBrightness)->GetValue(), 10);
    EXPECT_EQ(EditorOf<wxSlider>(dialog, C::kBrightness)->GetMin(), -64);
    EXPECT_EQ(EditorOf<wxSlider>(dialog, C::kBrightness)->GetMax(), 64);
    EXPECT_TRUE(EditorOf<wxCheckBox>(dialog, C::kAutoWhite)->GetValue());
    wxChoice* powerLine = EditorOf<wxChoice>(dialog, C::kPowerLine);
    ASSERT_EQ(powerLine->GetCount(), 3u);
    EXPECT_EQ(powerLine->GetString(2), "60 Hz");
    // Power line value 1 is the entry "50 Hz" at position 1.
    EXPECT_EQ(powerLine->GetSelection(), 1);
    EXPECT_EQ(EditorOf<wxButton>(dialog, C::kReset)->GetLabel(), "Reset Pan/Tilt");
    // Menu values need not be 0, 1, 2...: the entry with the value is selected.
    EXPECT_EQ(EditorOf<wxChoice>(dialog, C::kAutoExposure)->GetSelection(), 1);
    // Disabled because the scripted exposure control starts locked.
    EXPECT_FALSE(EditorOf<wxSlider>(dialog, C::kExposure)->IsEnabled());
    EXPECT_TRUE(EditorOf<wxSlider>(dialog, C::kBrightness)->IsEnabled());
    // Group controls become headings and get no editor window.
    EXPECT_EQ(dialog.FindControlWindow(C::kPicture), nullptr);
    // Building the dialog reads the controls but sends nothing.
    EXPECT_TRUE(controls.sets.empty());
}

TEST_F(DeviceSettingsDialogTest, EachEditorSendsItsValueAtOnce)
{
    CDeviceSettingsDialog dialog(nullptr, controls);
    MoveSlider(EditorOf<wxSlider>(dialog, C::kBrightness), -20);
    Toggle(EditorOf<wxCheckBox>(dialog, C::kAutoWhite));
    Choose(EditorOf<wxChoice>(dialog, C::kPowerLine), 2);
    Press(EditorOf<wxButton>(dialog, C::kReset));
    // Choosing position 0 of Auto Exposure sends the entry's value kManual, which is 1.
    Choose(EditorOf<wxChoice>(dialog, C::kAutoExposure), 0);
    const std::vector<std::pair<std::uint32_t, int>> expected = {
        {C::kBrightness, -20}, {C::kAutoWhite, 0}, {C::kPowerLine, 2}, {C::kReset, 0}, {C::kAutoExposure, C::kManual}};
    EXPECT_EQ(controls.sets, expected);
}

TEST_F(DeviceSettingsDialogTest, SliderValuesAreSnappedToTheControlsSteps)
{
    CDeviceSettingsDialog dialog(nullptr, controls);
    wxSlider* contrast = EditorOf<wxSlider>(dialog, C::kContrast);
    // Contrast runs 0 to 100 in steps of 5, so 13 goes to 15, 12 to 10 and 99 to 100, each to the
    // nearest step.
    MoveSlider(contrast, 13);
    MoveSlider(contrast, 12);
    MoveSlider(contrast, 99);
    const std::vector<std::pair<std::uint32_t, int>> expected = {
        {C::kContrast, 15}, {C::kContrast, 10}, {C::kContrast, 100}};
    EXPECT_EQ(controls.sets, expected);
}

TEST_F(DeviceSettingsDialogTest, ChangingOneSettingFreesOrLocksAnother)
{
    CDeviceSettingsDialog dialog(nullptr, controls);
    wxChoice* autoExposure = EditorOf<wxChoice>(dialog, C::kAutoExposure);
    wxSlider* exposure = EditorOf<wxSlider>(dialog, C::kExposure);
    // SetValue unlocks exposure here, and the slider must become enabled without the dialog being
    // rebuilt.
    Choose(autoExposure, 0); // manual
    EXPECT_TRUE(exposure->IsEnabled());
    Choose(autoExposure, 1); // automatic again
    EXPECT_FALSE(exposure->IsEnabled());
}

TEST_F(DeviceSettingsDialogTest, RefusedValueShowsWhatTheCameraKept)
{
    CDeviceSettingsDialog dialog(nullptr, controls);
    wxSlider* zoom = EditorOf<wxSlider>(dialog, C::kZoom);
    MoveSlider(zoom, 4);
    EXPECT_EQ(zoom->GetValue(), 4);
    // 7 is odd, so the scripted camera refuses it and the slider is put back to 4, the value the
    // camera still holds.
    MoveSlider(zoom, 7); // refused
    EXPECT_EQ(zoom->GetValue(), 4);
    EXPECT_EQ(controls.Find(C::kZoom).value, 4);
}

// --- Through the camera ---

class CameraSettingsTest : public testing::Test {
protected:
    LiveDialogCamera live;
};

TEST_F(CameraSettingsTest, NoChainShowsNothingAndAnswersFalse)
{
    // The camera is listed but never started, so it has no running chain to read settings from.
    SetFakeCameras("name=Balanced,balance=1");
    CCamera camera(CreateGstCaptureFramework(), &live.consumer, &live.view, live.buffer.data(),
                   live.buffer.size(), 320, 240);
    ASSERT_EQ(camera.EnumerateDevices(), 1);
    // Counts modal dialogs shown while it lives, so the test can prove no window was opened.
    CModalDialogCounter dialogs;
    EXPECT_FALSE(camera.ShowDeviceSettings(nullptr));
    // A null camera is answered with false, just like a camera with no chain.
    EXPECT_FALSE(ShowDeviceSettings(nullptr, nullptr));
    EXPECT_EQ(dialogs.count, 0);
}

TEST_F(CameraSettingsTest, CameraWithoutSettingsShowsNothing)
{
    CCamera& camera = live.Open("name=Plain,color=ff0000", 0);
    ASSERT_TRUE(camera.IsRunning());
    CModalDialogCounter dialogs;
    // A running camera that offers no settings gives true yet opens no window, and
    // OpenDeviceControls returns null.
    EXPECT_TRUE(ShowDeviceSettings(nullptr, &camera));
    EXPECT_EQ(dialogs.count, 0);
    EXPECT_EQ(camera.OpenDeviceControls(), nullptr);
}

TEST_F(CameraSettingsTest, ColourBalanceSliderChangesTheLivePicture)
{
    CCamera& camera = live.Open("name=Balanced,color=ff0000,balance=1", 0);
    ASSERT_TRUE(camera.IsRunning());
    Bgr seen;
    // Waits until the centre is red before changing anything, so the later grey check shows the
    // slider's effect and not a start-up frame.
    ASSERT_TRUE(live.WaitForCentre(IsMostlyRed, seen)) << seen;

    // The channels the camera's colour balance offers.
    std::unique_ptr<IDeviceControls> offered = camera.OpenDeviceControls();
    ASSERT_NE(offered, nullptr);
    std::map<std::string, DeviceControl> byName;
    for (const DeviceControl& control : offered->ReadControls())
        byName[control.name] = control;
    for (const char* name : {"Hue", "Saturation", "Brightness", "Contrast"})
        EXPECT_EQ(byName.count(name), 1u) << name;
    // Asserted apart from the loop above because the rest of the test needs the saturation entry.
    ASSERT_EQ(byName.count("Saturation"), 1u);
    const DeviceControl saturation = byName["Saturation"];

    bool result = false;
    // wxTEST_DIALOG runs the call and answers the modal window it opens with the lambda. Returning
    // wxID_CLOSE ends the window, and result keeps ShowDeviceSettings's answer.
    wxTEST_DIALOG(result = ShowDeviceSettings(nullptr, &camera),
                  ExpectModalRun<CDeviceSettingsDialog>([&](CDeviceSettingsDialog* dialog) {
                      EXPECT_EQ(dialog->GetTitle(), "Capture Source Properties");
                      auto* slider = dynamic_cast<wxSlider*>(dialog->FindControlWindow(saturation.id));
                      EXPECT_NE(slider, nullptr);
                      if (slider) {
                          EXPECT_EQ(slider->GetValue(), saturation.value);
                          // No colour left: the red picture turns grey while the window is open.
                          MoveSlider(slider, saturation.minimum);
                          EXPECT_TRUE(live.WaitForCentre(IsGrey, seen)) << "still " << seen;
                      }
                      return wxID_CLOSE;
                  }));
    EXPECT_TRUE(result);
    // The change stays with the running camera after the window closes.
    EXPECT_TRUE(live.WaitForCentre(IsGrey, seen)) << seen;
    // Reading the controls again shows that the camera still stores the minimum.
    for (const DeviceControl& control : offered->ReadControls()) {
        if (control.id == saturation.id) {
            EXPECT_EQ(control.value, saturation.minimum);
        }
    }
}

} // namespace

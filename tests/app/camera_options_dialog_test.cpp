// The Camera Options dialog with fake cameras through the real GStreamer
// path, a scripted folder chooser, and the dialog caught by wxTEST_DIALOG.
#include "app/folder_picker.h"
#include "base/settings_store.h"
#include "app/camera_options_dialog.h"
#include "capture/device_settings_dialog.h"
#include "controls/skin_button.h"

#include "fakes/live_dialog_camera.h"
#include "support/case_name.h"
#include "support/dialog_testing.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>
#include <optional>
#include <ostream>

namespace {

// Two fake cameras, separated by ';': row 0 is Cam A, which shows red, and row 1 is Cam B, which
// shows blue. The tests tell which camera is live by checking the colour at the centre of the
// picture.
const std::string kTwoCameras = "name=Cam A,color=ff0000;name=Cam B,color=0000ff";
// SetUp writes this folder into settings.SaveFolder. The Browse cases then expect it as the
// chooser's starting folder, and as the value that stays whenever nothing new is saved.
constexpr const char* kStoredFolder = "/home/user/Pictures";

// Sends a button event straight to the control's own handlers instead of a real mouse click. If
// the lookup gave null, ASSERT_NE fails the test and returns from this function, so no null
// control is ever dereferenced.
void Click(wxWindow* control)
{
    ASSERT_NE(control, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, control->GetId());
    click.SetEventObject(control);
    control->ProcessWindowEvent(click);
}

// SetSelection alone raises no wxEVT_CHOICE, so the event is built and sent by hand. Selecting
// first means the handler reads the same row as the event's int, as it would after a user pick.
void Pick(wxChoice* list, int row)
{
    list->SetSelection(row);
    wxCommandEvent pick(wxEVT_CHOICE, list->GetId());
    pick.SetInt(row);
    pick.SetEventObject(list);
    list->ProcessWindowEvent(pick);
}

// The key goes to the dialog as wxEVT_CHAR_HOOK, so the dialog's own key handling sees it before
// any child control does; the key code is set on the event directly.
void Press(wxWindow* dialog, int keyCode)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = keyCode;
    key.SetEventObject(dialog);
    dialog->ProcessWindowEvent(key);
}

class CameraOptionsDialogTest : public testing::Test {
protected:
    // SaveFolder must hold kStoredFolder before each test, because the Browse cases compare
    // against it. If SetFolderText refuses the value, the test stops here.
    void SetUp() override
    {
        ASSERT_TRUE(SetFolderText(settings.SaveFolder, kStoredFolder));
        // Replaces the real folder chooser. Every request is recorded, and the answer comes from
        // folderChosen; returning false acts as a cancelled chooser and leaves `chosen` untouched.
        picker.SetFolderDialog([this](const FolderDialogRequest& request, wxString& chosen) {
            requests.push_back(request);
            if (!folderChosen)
                return false;
            chosen = *folderChosen;
            return true;
        });
    }

    // Runs the dialog modally over the given camera with `steps` in place
    // of the user; returns ShowModal's result.
    int Run(CCamera* cam, const std::function<void(CCameraOptionsDialog&)>& steps)
    {
        // Starts as wxID_NONE, so a dialog that never ran shows up as neither OK nor Cancel in the
        // checks.
        int result = wxID_NONE;
        // wxTEST_DIALOG runs ShowCameraOptions. When the modal dialog appears, the hook runs
        // `steps` in place of the user, and the dialog ends with whatever GetReturnCode holds
        // afterwards.
        wxTEST_DIALOG(result = ShowCameraOptions(nullptr, cam, picker, settings),
                      ExpectModalRun<CCameraOptionsDialog>([&steps](CCameraOptionsDialog* dialog) {
                          steps(*dialog);
                          return dialog->GetReturnCode();
                      }));
        return result;
    }

    LiveDialogCamera live;
    CFolderPicker picker{nullptr};
    MorfelloSettings settings;
    // Holds one entry per call to the scripted chooser, so the Browse cases can check how often it
    // ran, its title and its starting folder.
    std::vector<FolderDialogRequest> requests;
    std::optional<wxString> folderChosen; // nothing: the user cancels the chooser
};

TEST_F(CameraOptionsDialogTest, OpensWithTheStoredCameraSelectedAndOkKeepsIt)
{
    // Row 1 is opened live and DeviceIdx is set to 1 as well, so the list should open with Cam B
    // preselected.
    CCamera& cam = live.Open(kTwoCameras, 1);
    settings.DeviceIdx = 1;
    const int result = Run(&cam, [](CCameraOptionsDialog& dialog) {
        wxChoice* list = dialog.GetCameraList();
        ASSERT_EQ(list->GetCount(), 2u);
        EXPECT_EQ(list->GetString(0), "Cam A");
        EXPECT_EQ(list->GetString(1), "Cam B");
        EXPECT_EQ(list->GetSelection(), 1);
        EXPECT_EQ(dialog.GetFolderEdit()->GetValue(), kStoredFolder);
        Click(dialog.GetButton(CaptureConst::kIdOptionsOk));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(settings.DeviceIdx, 1);
    EXPECT_EQ(GetFolderText(settings.SaveFolder), kStoredFolder);
}

TEST_F(CameraOptionsDialogTest, AnotherCameraGoesLiveAtOnceAndStaysLiveAfterCancel)
{
    CCamera& cam = live.Open(kTwoCameras, 0);
    Bgr seen;
    // The red picture must show before the dialog opens. Otherwise the later blue check could not
    // prove that the pick switched the camera.
    ASSERT_TRUE(live.WaitForCentre(IsMostlyRed, seen)) << seen;

    const int result = Run(&cam, [this, &seen](CCameraOptionsDialog& dialog) {
        // The switch happens while the dialog is still up, so the blue picture is awaited inside
        // the steps, before Cancel is pressed.
        Pick(dialog.GetCameraList(), 1);
        EXPECT_EQ(dialog.GetSelectedRow(), 1);
        EXPECT_TRUE(live.WaitForCentre(IsMostlyBlue, seen)) << "still showing " << seen;
        Click(dialog.GetButton(CaptureConst::kIdOptionsCancel));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(live.messages.messages.empty());
    // The picked camera stays live; the stored row does not follow it, so the
    // next start opens the old camera again.
    EXPECT_TRUE(live.WaitForCentre(IsMostlyBlue, seen)) << seen;
    EXPECT_EQ(settings.DeviceIdx, 0);
    // A round trip through the stored settings shows that Cancel left row 0 stored, not only in
    // memory.
    SaveSettings(settings);
    MorfelloSettings stored;
    LoadSettings(stored);
    EXPECT_EQ(stored.DeviceIdx, 0);
}

TEST_F(CameraOptionsDialogTest, AnotherCameraAndOkStoresItsRow)
{
    CCamera& cam = live.Open(kTwoCameras, 0);
    const int result = Run(&cam, [](CCameraOptionsDialog& dialog) {
        Pick(dialog.GetCameraList(), 1);
        Click(dialog.GetButton(CaptureConst::kIdOptionsOk));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(settings.DeviceIdx, 1);
    Bgr seen;
    EXPECT_TRUE(live.WaitForCentre(IsMostlyBlue, seen)) << seen;
}

TEST_F(CameraOptionsDialogTest, SwitchToA320OnlyCameraInHighQualityLeaves320Capture)
{
    // The command that opened the dialog turns high quality off from this.
    settings.HighQuality = 1;
    // Big lists no formats, and in high quality it opens at 640 wide, as the next line asserts.
    // Small offers only 320x240.
    CCamera& cam = live.Open("name=Big,color=ff0000;name=Small,formats=YUY2@320x240,color=0000ff", 0, true);
    ASSERT_EQ(cam.State().GetCaptureSize().width, 640);
    Run(&cam, [](CCameraOptionsDialog& dialog) {
        Pick(dialog.GetCameraList(), 1);
        // The dialog is cancelled, yet the capture size follows the switched camera down to 320,
        // because the picked camera stays live after Cancel.
        dialog.Cancel();
    });
    EXPECT_EQ(cam.State().GetCaptureSize().width, 320);
    Bgr seen;
    EXPECT_TRUE(live.WaitForCentre(IsMostlyBlue, seen)) << seen;
}

TEST_F(CameraOptionsDialogTest, CameraThatFailsToOpenIsReportedWhileTheDialogStays)
{
    // fail=open makes Busy fail when it is opened; the resulting message lands in live.messages.
    CCamera& cam = live.Open("name=Good,color=ff0000;name=Busy,fail=open", 0);
    bool stillOpen = false;
    const int result = Run(&cam, [&stillOpen](CCameraOptionsDialog& dialog) {
        Pick(dialog.GetCameraList(), 1);
        // GetReturnCode stays 0 while the dialog has not ended, so this records that the failed
        // open did not close it.
        stillOpen = dialog.GetReturnCode() == 0;
        // Going back to row 0 before Accept means row 0 is what gets stored, and the red camera is
        // what shows afterwards.
        Pick(dialog.GetCameraList(), 0); // the user goes back to a camera that works
        dialog.Accept();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(live.messages.messages.empty());
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(settings.DeviceIdx, 0);
    Bgr seen;
    EXPECT_TRUE(live.WaitForCentre(IsMostlyRed, seen)) << seen;
}

// --- Browse... ---

struct BrowseCase {
    const char* name;
    std::optional<std::string> chosen; // nothing: the chooser is cancelled
    bool pressOk;
    // The folder edit's text right after the chooser closes.
    std::string shownAfterBrowse;
    // What settings.SaveFolder holds once the dialog has ended.
    std::string savedFolder;
};

void PrintTo(const BrowseCase& c, std::ostream* out) { *out << c.name; }

class CameraOptionsBrowseTest : public CameraOptionsDialogTest, public testing::WithParamInterface<BrowseCase> {};

TEST_P(CameraOptionsBrowseTest, FolderReachesSaveFolderOnlyWithOkAndWhenItFits)
{
    const BrowseCase& c = GetParam();
    // With no value here, folderChosen stays empty and the scripted chooser answers as cancelled.
    if (c.chosen)
        folderChosen = wxString::FromUTF8(*c.chosen);
    // A copy of the settings taken before the run, so the last checks can show that only
    // SaveFolder may change.
    const MorfelloSettings before = settings;
    // No camera is needed, because only the Browse button and the folder are exercised.
    const int result = Run(nullptr, [&c](CCameraOptionsDialog& dialog) {
        Click(dialog.GetButton(CaptureConst::kIdBrowse));
        EXPECT_EQ(dialog.GetFolderEdit()->GetValue().utf8_string(), c.shownAfterBrowse);
        Click(dialog.GetButton(c.pressOk ? CaptureConst::kIdOptionsOk : CaptureConst::kIdOptionsCancel));
    });
    EXPECT_EQ(result, c.pressOk ? wxID_OK : wxID_CANCEL);

    // One click on Browse must lead to exactly one chooser call.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Please select a destination folder for the converted file");
    EXPECT_EQ(requests[0].initialFolder, kStoredFolder);
    EXPECT_EQ(GetFolderText(settings.SaveFolder).utf8_string(), c.savedFolder);
    // Nothing beyond SaveFolder was touched.
    EXPECT_EQ(settings.PictureDelay, before.PictureDelay);
    EXPECT_EQ(settings.NoLogo, before.NoLogo);
    EXPECT_EQ(settings.HighQuality, before.HighQuality);
}

const std::string kChosen = "/media/photos/morfello";
// Each case swaps the first byte for '/', which keeps the length at exactly kMaxFolderBytes.
// kTooLong, one byte longer, must be refused: the edit keeps the stored folder and SaveFolder
// stays unchanged.
const std::string kLongest(kMaxFolderBytes, 'f'); // the longest folder path used
const std::string kTooLong(kMaxFolderBytes + 1, 'g');
const std::string kStored = kStoredFolder;

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraOptionsBrowseTest,
    testing::Values(BrowseCase{"ChosenThenOk", kChosen, true, kChosen, kChosen},
                    BrowseCase{"ChosenThenCancel", kChosen, false, kChosen, kStored},
                    BrowseCase{"ChooserCancelledThenOk", std::nullopt, true, kStored, kStored},
                    BrowseCase{"LongestThatFitsThenOk", "/" + kLongest.substr(1), true, "/" + kLongest.substr(1),
                               "/" + kLongest.substr(1)},
                    BrowseCase{"OneByteTooLongThenOk", "/" + kTooLong.substr(1), true, kStored, kStored},
                    BrowseCase{"LongerThanTheOldLimitThenOk", "/" + std::string(600, 'h'), true,
                               "/" + std::string(600, 'h'), "/" + std::string(600, 'h')},
                    BrowseCase{"MultiByteCharacters", std::string("/home/\xc3\xa9t\xc3\xa9"), true,
                               std::string("/home/\xc3\xa9t\xc3\xa9"), std::string("/home/\xc3\xa9t\xc3\xa9")}),
    CaseName());

TEST_F(CameraOptionsDialogTest, EmptyFolderOnOkLeavesSaveFolderAlone)
{
    // With SaveFolder cleared, the dialog shows an empty folder, and OK must not write anything
    // into it.
    settings.SaveFolder.clear();
    const int result = Run(nullptr, [](CCameraOptionsDialog& dialog) {
        EXPECT_TRUE(dialog.GetFolder().empty());
        dialog.Accept();
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(settings.SaveFolder.empty());
}

// --- Without a camera, keys, look ---

TEST_F(CameraOptionsDialogTest, WithoutCameraTheListIsEmptyAndOkStoresRowZero)
{
    // A stored row of 3 with no camera at all. Constructing the dialog already resets it to 0, as
    // the check right after construction shows.
    settings.DeviceIdx = 3;
    // Counts modal dialogs shown while it exists; Configure without a camera must open none.
    CModalDialogCounter dialogs;
    int result = wxID_NONE;
    {
        // Built directly instead of through ShowCameraOptions, so Accept only sets the return code
        // and no modal loop runs.
        CCameraOptionsDialog dialog(nullptr, nullptr, picker, settings);
        EXPECT_EQ(dialog.GetCameraList()->GetCount(), 0u);
        EXPECT_EQ(settings.DeviceIdx, 0);
        dialog.Configure(); // shows nothing, silently
        dialog.Accept();
        result = dialog.GetReturnCode();
    }
    EXPECT_EQ(dialogs.count, 0);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(settings.DeviceIdx, 0);
}

struct KeyCase {
    const char* name;
    int keyCode;
    int result;
    int deviceIdxAfter;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class CameraOptionsKeyTest : public CameraOptionsDialogTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(CameraOptionsKeyTest, EnterIsOkAndEscapeIsCancel)
{
    const KeyCase& c = GetParam();
    CCamera& cam = live.Open(kTwoCameras, 0);
    const int result = Run(&cam, [&c](CCameraOptionsDialog& dialog) {
        Pick(dialog.GetCameraList(), 1);
        // The key comes after a pick of row 1. Enter keeps the new row as OK does, while Escape
        // cancels and leaves row 0 stored.
        Press(&dialog, c.keyCode);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(settings.DeviceIdx, c.deviceIdxAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraOptionsKeyTest,
                         testing::Values(KeyCase{"Enter", WXK_RETURN, wxID_OK, 1},
                                         KeyCase{"KeypadEnter", WXK_NUMPAD_ENTER, wxID_OK, 1},
                                         KeyCase{"Escape", WXK_ESCAPE, wxID_CANCEL, 0}),
                         CaseName());

TEST_F(CameraOptionsDialogTest, ControlsSitAtTheirPlacesInTheirColours)
{
    CCameraOptionsDialog dialog(nullptr, nullptr, picker, settings);
    // Sizes and positions are checked in exact pixels, so any change to the layout code breaks
    // these checks.
    EXPECT_EQ(dialog.GetSize(), wxSize(500, 300));
    EXPECT_EQ(dialog.GetTitle(), "Camera Options");
    EXPECT_EQ(dialog.GetBackgroundColour(), *wxBLACK);

    struct Button {
        int id;
        wxPoint at;
        wxSize size;
    };
    // Each button must sit at its given place and size, with the Normal look on a black
    // background.
    for (const Button& b : {Button{1009, {20, 56}, {91, 35}}, Button{1006, {20, 156}, {85, 35}},
                            Button{1026, {160, 200}, {62, 45}}, Button{1027, {260, 200}, {73, 45}}}) {
        CSkinButton* button = dialog.GetButton(b.id);
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_EQ(button->GetPosition(), b.at) << b.id;
        EXPECT_EQ(button->GetSize(), b.size) << b.id;
        EXPECT_EQ(button->GetLook(), CSkinButton::Look::Normal) << b.id;
        EXPECT_EQ(button->GetShownBackgroundColour(), *wxBLACK) << b.id;
    }
    // Each label must show its text in white at its given place.
    for (const auto& [id, text, at] : {std::tuple{1028, "Path for saved pictures", wxPoint(20, 10)},
                                       std::tuple{1029, "Camera in use:", wxPoint(20, 110)}}) {
        auto* label = dynamic_cast<wxStaticText*>(dialog.FindWindow(id));
        ASSERT_NE(label, nullptr) << id;
        EXPECT_EQ(label->GetLabel(), text);
        EXPECT_EQ(label->GetPosition(), at);
        EXPECT_EQ(label->GetForegroundColour(), *wxWHITE);
    }
    wxTextCtrl* edit = dialog.GetFolderEdit();
    EXPECT_EQ(edit->GetPosition(), wxPoint(20, 30));
    EXPECT_EQ(edit->GetSize(), wxSize(458, 21));
    // The folder edit is disabled, so the folder can only change through Browse.
    EXPECT_FALSE(edit->IsEnabled());
    EXPECT_EQ(edit->GetForegroundColour(), *wxBLACK);
    EXPECT_EQ(edit->GetBackgroundColour(), *wxWHITE);
    EXPECT_EQ(dialog.GetCameraList()->GetPosition(), wxPoint(20, 130));
    EXPECT_EQ(dialog.GetCameraList()->GetSize().x, 288);
    // The closed list stays clear of Configure... below it.
    EXPECT_LE(dialog.GetCameraList()->GetRect().GetBottom(), dialog.GetButton(1006)->GetPosition().y);
}

// --- Configure... ---

TEST_F(CameraOptionsDialogTest, ConfigureShowsTheCamerasSettingsWindow)
{
    // With balance=1 the fake camera has a settings window to show. The Plain camera below lacks
    // it, and Configure then opens nothing.
    CCamera& cam = live.Open("name=Balanced,color=ff0000,balance=1", 0);
    wxString caption;
    const int result = [&] {
        int code = wxID_NONE;
        // The expectations are met in order. First the options dialog, whose Configure click opens
        // the device settings dialog; that one is closed with wxID_CLOSE, and then the options
        // dialog is cancelled.
        wxTEST_DIALOG(code = ShowCameraOptions(nullptr, &cam, picker, settings),
                      ExpectModalRun<CCameraOptionsDialog>([](CCameraOptionsDialog* dialog) {
                          Click(dialog->GetButton(CaptureConst::kIdConfigure));
                          dialog->Cancel();
                          return dialog->GetReturnCode();
                      }),
                      ExpectModalRun<CDeviceSettingsDialog>([&caption](CDeviceSettingsDialog* settings) {
                          caption = settings->GetTitle();
                          return wxID_CLOSE;
                      }));
        return code;
    }();
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(caption, "Capture Source Properties");
}

TEST_F(CameraOptionsDialogTest, ConfigureWithoutSettingsShowsNothing)
{
    CCamera& cam = live.Open("name=Plain,color=ff0000", 0);
    // No modal dialog may open while Configure runs for a camera without settings.
    CModalDialogCounter dialogs;
    CCameraOptionsDialog dialog(nullptr, &cam, picker, settings);
    dialog.Configure();
    EXPECT_EQ(dialogs.count, 0);
    EXPECT_TRUE(cam.ShowDeviceSettings(nullptr));
}

} // namespace

// The whole program with a camera that fails, ends, is busy or is pulled out:
// one message names the camera and the reason, the view shows the no-camera
// banner on a black picture, and Photo, Space and Print take nothing; cameras
// plugged in while none is live start by themselves (also while the message
// box is up), the chosen camera runs whenever it is there and another stands
// in while it is away, and the Camera Options list follows cameras coming
// and going.
#include "main_window_fixture.h"

#include "camera_list_pick.h"
#include "fault_test_helpers.h"

#include "app/app_constants.h"
#include "app/camera_options_dialog.h"
#include "app/main_form_view.h"
#include "capture/camera.h"
#include "capture/capture_constants.h"
#include "support/case_name.h"
#include "support/dialog_testing.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>
#include <wx/choice.h>

#include <ostream>
#include <string>
#include <vector>

using namespace AppConst;

namespace {

const std::string kNotSupported = CaptureConst::kMsgNotSupportedDrivers;

// A camera showing a solid colour, with a device path of its own so that it
// keeps its identity when it is unplugged and plugged in again.
std::string PluggableCamera(const std::string& name, const std::string& path, const std::string& colour)
{
    return FakeCamera(name, "YUY2@320x240 YUY2@640x480", "path=" + path + ",color=" + colour);
}

class CameraWatchTest : public MainWindowTest {
protected:
    wxImage Shown() { return ScreenImage(Frame().View().GetWindow()); }

    // The picture is black but for the no-camera banner at the lower left.
    void ExpectBannerOnBlack()
    {
        EXPECT_FALSE(Frame().IsCameraLive());
        EXPECT_TRUE(Frame().Camera()->State().NoCamera());
        ASSERT_TRUE(WaitFor([this] { return !Frame().View().IsFrozen(); }, 6000)) << "the view stays still";
        PumpEvents(600);
        const wxImage shown = Shown();
        const int w = shown.GetWidth();
        const int h = shown.GetHeight();
        EXPECT_LT(LitShare(shown, wxRect(0, 0, w, h / 2)), 0.02) << "not black: a frozen or start-up picture";
        EXPECT_GT(LitShare(shown, wxRect(0, h * 3 / 4, w / 2, h / 4)), 0.02) << "no banner";
    }

    // Photo (the button and Space) and Print take nothing.
    void ExpectNoPictureTaken()
    {
        Command(kCmdPhoto);
        Command(kCmdPrint);
        wxCommandEvent click(wxEVT_BUTTON, kPhotoButtonId);
        click.SetEventObject(Form().FindWindow(kPhotoButtonId));
        Form().ProcessWindowEvent(click);
        PumpEvents(1500);
        EXPECT_TRUE(FolderNames(pictureFolder_).empty());
        EXPECT_TRUE(printed_.empty());
        EXPECT_FALSE(MenuEnabled(kCmdPrint));
    }

    bool WaitForMessage() { return WaitFor([this] { return !messages_.messages.empty(); }, 10000); }
};

// ---------------------------------------------------------------- faults

struct FaultCase {
    const char* what;
    std::string camera;
    bool unplugWhileLive; // the camera is pulled out once live
    std::string message;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.what; }

class CameraFaultTest : public CameraWatchTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(CameraFaultTest, OneMessageThenBannerAndNoPictures)
{
    const FaultCase& c = GetParam();
    StoreSettings();
    ASSERT_TRUE(Open(c.camera));
    if (c.unplugWhileLive) {
        GoLive();
        ASSERT_TRUE(Frame().IsCameraLive());
        SetFakeCameras("");
    }
    ASSERT_TRUE(WaitForMessage());
    PumpEvents(1000);
    ASSERT_EQ(messages_.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(messages_.messages[0].caption, "Morfello");
    EXPECT_EQ(messages_.messages[0].icon, MessageIcon::Exclamation);
    ExpectBannerOnBlack();
    ExpectNoPictureTaken();
    EXPECT_EQ(messages_.messages.size(), 1u) << "one message only";
    EXPECT_TRUE(Frame().View().IsRenderTimerRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CameraFaultTest,
    testing::Values(
        FaultCase{"FailsAfterFrames", FakeCamera("Failing Cam", "YUY2@320x240", "pattern=snow,error-after=40"), false,
                  "Failing Cam stopped sending pictures."},
        FaultCase{"StreamEnds", FakeCamera("Ending Cam", "YUY2@320x240", "pattern=snow,eos-after=40"), false,
                  "Ending Cam stopped sending pictures."},
        FaultCase{"RefusesItsFormatOnceStreaming", FakeCamera("Fussy Cam", "YUY2@320x240", "refuse-after=40"), false,
                  "Fussy Cam refused the picture format it was asked for."},
        FaultCase{"BusyWhenStarting", FakeCamera("Busy Cam", "YUY2@320x240", "fail=play"), false,
                  kNotSupported + "\n\nBusy Cam is used by another program."},
        FaultCase{"BusyWhenOpening", FakeCamera("Locked Cam", "YUY2@320x240", "fail=open"), false,
                  kNotSupported + "\n\nLocked Cam is used by another program."},
        FaultCase{"NoPictureInTime", FakeCamera("Silent Cam", "YUY2@320x240", "fail=silent"), false,
                  kNotSupported + "\n\nSilent Cam stopped sending pictures."},
        FaultCase{"Unplugged", PluggableCamera("Gone Cam", "/dev/fake-gone", "ff0000"), true,
                  "Gone Cam was unplugged."}),
    CaseName());

// ---------------------------------------------------------------- hot-plugging

// Two cameras, Cam A (red) and the chosen Cam B (blue), both plugged in at
// the start, then plugged in and out step by step: the chosen camera runs
// whenever it is there, the other stands in while it is away (one message
// says so), and the stored choice stays Cam B's row.
struct PlugStep {
    const char* plugged; // "AB", "A", "B" or "" (none)
    char live;           // 'A', 'B' or 0 (none: the banner on black)
    std::vector<std::string> messages; // every message so far
    int storedRow;                     // DeviceIdx
};

struct TwoCameraCase {
    const char* what;
    std::vector<PlugStep> steps;
};

void PrintTo(const TwoCameraCase& c, std::ostream* out) { *out << c.what; }

class TwoCameraTest : public CameraWatchTest, public testing::WithParamInterface<TwoCameraCase> {
protected:
    static std::string Plugged(const std::string& letters)
    {
        std::string cameras;
        for (char letter : letters) {
            cameras += cameras.empty() ? "" : ";";
            cameras += letter == 'A' ? PluggableCamera("Cam A", "/dev/fake-a", "ff0000")
                                     : PluggableCamera("Cam B", "/dev/fake-b", "0000ff");
        }
        return cameras;
    }

    bool Shows(char live) { return CountPixelsNear(Shown(), live == 'A' ? *wxRED : *wxBLUE, 60) > 320 * 240; }
};

const std::string kBGone = "Cam B was unplugged.";
const std::string kAStandsIn = "Cam A is used instead until Cam B is back.";

TEST_P(TwoCameraTest, ChosenCameraRunsWheneverItIsThere)
{
    StoreSettings([](MorfelloSettings& s) { s.DeviceIdx = 1; });
    ASSERT_TRUE(Open(Plugged("AB")));
    GoLive();
    ASSERT_TRUE(WaitFor([this] { return Shows('B'); }, 5000));
    for (const PlugStep& step : GetParam().steps) {
        SCOPED_TRACE(std::string("plugged: \"") + step.plugged + "\"");
        SetFakeCameras(Plugged(step.plugged));
        ASSERT_TRUE(WaitFor(
            [&] {
                return Frame().Camera()->DeviceCount() == static_cast<int>(std::string(step.plugged).size()) &&
                       messages_.messages.size() >= step.messages.size() && Frame().IsCameraLive() == (step.live != 0);
            },
            8000));
        if (step.live) {
            EXPECT_TRUE(WaitFor([&] { return Shows(step.live); }, 5000)) << "Cam " << step.live << " is not shown";
        } else {
            ExpectBannerOnBlack();
        }
        PumpEvents(500);
        EXPECT_EQ(messages_.Texts(), step.messages);
        EXPECT_EQ(Frame().Settings().Values().DeviceIdx, step.storedRow);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TwoCameraTest,
    testing::Values(
        TwoCameraCase{"ChosenGoneOtherStandsInThenChosenBack",
                      {{"A", 'A', {kBGone + "\n\n" + kAStandsIn}, 1}, {"AB", 'B', {kBGone + "\n\n" + kAStandsIn}, 1}}},
        TwoCameraCase{"BothGoneOtherBackFirstThenTheChosen",
                      {{"", 0, {kBGone}, 1}, {"A", 'A', {kBGone, kAStandsIn}, 1}, {"AB", 'B', {kBGone, kAStandsIn}, 1}}},
        TwoCameraCase{"BothGoneBothBackTheChosenStarts",
                      {{"", 0, {kBGone}, 1}, {"AB", 'B', {kBGone}, 1},
                       // The live camera stays when the other is pulled
                       // out; the stored row follows it to its new place.
                       {"B", 'B', {kBGone}, 0}}}),
    CaseName());

// The message box about a camera unplugged does not hold the camera watch
// up: the camera plugged back while the box is still up starts at once.
TEST_F(CameraWatchTest, CameraPluggedBackStartsWhileItsMessageIsUp)
{
    const std::string camera = PluggableCamera("Plug Cam", "/dev/fake-plug", "ff0000");
    StoreSettings();
    ASSERT_TRUE(Open(camera));
    GoLive();
    std::vector<std::string> texts;
    bool liveWhileUp = false;
    // The box runs the event loop until it is closed, as a modal box does.
    const MessageHook recorder = SetMessageHook([&](const std::string& text, const std::string&, MessageIcon) {
        texts.push_back(text);
        SetFakeCameras(camera);
        liveWhileUp = WaitFor([this] { return Frame().IsCameraLive(); }, 8000);
    });
    SetFakeCameras("");
    const bool told = WaitFor([&] { return !texts.empty(); }, 10000);
    SetMessageHook(recorder);
    ASSERT_TRUE(told);
    EXPECT_TRUE(liveWhileUp) << "the camera waited for the message box to close";
    EXPECT_EQ(texts, std::vector<std::string>{"Plug Cam was unplugged."});
    EXPECT_TRUE(WaitFor([this] { return CountPixelsNear(Shown(), *wxRED, 60) > 320 * 240; }, 5000));
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(CameraWatchTest, CameraPluggedInWithoutCameraStartsByItself)
{
    StoreSettings();
    ASSERT_TRUE(Open(""));
    EXPECT_TRUE(Frame().Camera()->State().NoCamera());
    ExpectBannerOnBlack();

    SetFakeCameras(PluggableCamera("New Cam", "/dev/fake-new", "0000ff"));
    ASSERT_TRUE(WaitFor([this] { return Frame().IsCameraLive(); }, 8000));
    EXPECT_FALSE(Frame().Camera()->State().NoCamera());
    EXPECT_TRUE(WaitFor([this] { return CountPixelsNear(Shown(), *wxBLUE, 60) > 320 * 240; }, 5000));
    EXPECT_TRUE(messages_.messages.empty());
    EXPECT_EQ(Frame().Settings().Values().DeviceIdx, 0);
}

// A camera pulled out during the picture countdown: the countdown ends with
// nothing taken (not a picture of the banner), and Photo is ready again for
// when a camera is back.
TEST_F(CameraWatchTest, CountdownOverACameraThatStoppedTakesNothing)
{
    StoreSettings([](MorfelloSettings& s) { s.PictureDelay = 1; });
    ASSERT_TRUE(Open(PluggableCamera("Count Cam", "/dev/fake-count", "ff0000")));
    GoLive();
    Command(kCmdPhoto);
    ASSERT_TRUE(Frame().CountdownRunning());
    SetFakeCameras("");
    ASSERT_TRUE(WaitForMessage());
    EXPECT_TRUE(WaitFor([this] { return !Frame().CountdownRunning(); }, 2000));
    PumpEvents(4000); // past the countdown's 3.5 s
    EXPECT_TRUE(FolderNames(pictureFolder_).empty()) << "the banner was saved as a picture";
    EXPECT_TRUE(Form().FindWindow(kPhotoButtonId)->IsEnabled());
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Count Cam was unplugged."});
}

// The Camera Options dialog is open with Cam A live; Cam B is plugged in and
// picked; then one of the two is pulled out.
struct OptionsCase {
    const char* what;
    bool chosenPulledOut; // Cam B (picked) goes, else Cam A
    const char* left;     // the one camera listed afterwards
    int selectionAfter;   // wxNOT_FOUND: nothing chosen
    int storedRow;        // DeviceIdx after OK
    std::vector<std::string> messages;
};

void PrintTo(const OptionsCase& c, std::ostream* out) { *out << c.what; }

class CameraOptionsWatchTest : public CameraWatchTest, public testing::WithParamInterface<OptionsCase> {};

TEST_P(CameraOptionsWatchTest, ListFollowsCamerasComingAndGoing)
{
    const OptionsCase& c = GetParam();
    const std::string a = PluggableCamera("Cam A", "/dev/fake-a", "ff0000");
    const std::string b = PluggableCamera("Cam B", "/dev/fake-b", "0000ff");
    StoreSettings();
    ASSERT_TRUE(Open(a));
    GoLive();
    wxTEST_DIALOG(Command(kCmdCameraOptions), ExpectModalRun<CCameraOptionsDialog>([&](CCameraOptionsDialog* d) {
                      wxChoice* list = d->GetCameraList();
                      EXPECT_EQ(list->GetCount(), 1u);
                      SetFakeCameras(b + ";" + a);
                      EXPECT_TRUE(WaitFor([list] { return list->GetCount() == 2; }, 3000));
                      EXPECT_EQ(list->GetString(0), "Cam A");
                      EXPECT_EQ(list->GetString(1), "Cam B");
                      EXPECT_EQ(list->GetSelection(), 0) << "the live camera stays chosen";
                      PickCameraRow(*d, 1);
                      SetFakeCameras(c.chosenPulledOut ? a : b);
                      EXPECT_TRUE(WaitFor([list] { return list->GetCount() == 1; }, 3000));
                      EXPECT_EQ(list->GetString(0), c.left);
                      EXPECT_EQ(list->GetSelection(), c.selectionAfter);
                      PumpEvents(500);
                      d->Accept();
                      return d->GetReturnCode();
                  }));
    EXPECT_EQ(Frame().Settings().Values().DeviceIdx, c.storedRow);
    // Cam A, still the stored choice, starts again when Cam B goes.
    EXPECT_TRUE(Frame().IsCameraLive());
    EXPECT_EQ(messages_.Texts(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    PulledOut, CameraOptionsWatchTest,
    testing::Values(OptionsCase{"TheOtherCamera", false, "Cam B", 0, 0, {}},
                    OptionsCase{"TheChosenCamera", true, "Cam A", wxNOT_FOUND, 0, {"Cam B was unplugged."}}),
    CaseName());

} // namespace

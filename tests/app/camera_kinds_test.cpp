// The whole program with cameras of every kind (only HD, only 16:9, only
// MJPEG, 60 frames a second): each gives a live picture without a message,
// driven at the best rate up to 30 frames a second, or at its slowest. And the view's
// stillness around the camera: the start-up picture keeps its full time
// before the first camera frame (also when the start-up falls back to
// 320x240 or a camera is plugged in meanwhile) unless the camera is lost
// meanwhile (the banner then comes at once), and a camera restart during a
// snapshot's freeze ends the freeze.
#include "main_window_fixture.h"

#include "camera_list_pick.h"
#include "fault_test_helpers.h"

#include "app/app_constants.h"
#include "app/camera_options_dialog.h"
#include "app/main_form_view.h"
#include "app/view_state_machine.h"
#include "capture/camera.h"
#include "render/render_constants.h"
#include "support/case_name.h"
#include "support/dialog_testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

using namespace AppConst;

namespace {

struct KindCase {
    const char* what;
    const char* formats;
    const char* fps;
    int highQuality;
    int captureWidth, captureHeight;
    int streamedFps; // the rate the camera is driven at
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.what; }

class AnyCameraTest : public MainWindowTest, public testing::WithParamInterface<KindCase> {};

TEST_P(AnyCameraTest, GivesALivePictureWithoutMessage)
{
    const KindCase& c = GetParam();
    StoreSettings([&](MorfelloSettings& s) { s.HighQuality = c.highQuality; });
    ASSERT_TRUE(Open(FakeCamera("Odd Cam", c.formats, std::string("color=ff0000,fps=") + c.fps)));
    GoLive();
    EXPECT_TRUE(messages_.messages.empty()) << messages_.Texts()[0];
    EXPECT_TRUE(Frame().IsCameraLive());
    EXPECT_FALSE(Frame().Camera()->State().NoCamera());
    EXPECT_EQ(Frame().Camera()->State().GetCaptureSize().width, c.captureWidth);
    EXPECT_EQ(Frame().Camera()->State().GetCaptureSize().height, c.captureHeight);
    EXPECT_EQ(Frame().View().GetFrameSize(), wxSize(c.captureWidth, c.captureHeight));
    const int fill = 640 * 480 * 3 / 4;
    EXPECT_TRUE(WaitFor([this, fill] { return CountPixelsNear(ScreenImage(Frame().View().GetWindow()), *wxRED, 70) > fill; },
                        5000))
        << "the camera's picture does not fill the view";
    EXPECT_TRUE(MenuEnabled(kCmdPrint));
    EXPECT_EQ(StreamingFakeCameraRate(), c.streamedFps);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AnyCameraTest,
    testing::Values(KindCase{"HdOnly", "YUY2@1280x720", "30", 0, 320, 240, 30},
                    KindCase{"HdOnlyHighQuality", "YUY2@1280x720", "30", 1, 640, 480, 30},
                    KindCase{"WideOnly", "YUY2@424x240 YUY2@848x480", "30", 0, 320, 240, 30},
                    KindCase{"MjpegHdOnly", "MJPG@1280x720 MJPG@1920x1080", "30", 0, 320, 240, 30},
                    KindCase{"SixtyFramesASecond", "YUY2@320x240 YUY2@640x480", "60 30", 0, 320, 240, 30},
                    KindCase{"SixtyOrFifteen", "YUY2@320x240 YUY2@640x480", "60 15", 0, 320, 240, 15},
                    KindCase{"OnlySixty", "YUY2@320x240 YUY2@640x480", "60", 1, 640, 480, 60}),
    CaseName());

// ---------------------------------------------------------------- stillness

// How the camera comes while the start-up picture shows.
struct StartUpCase {
    const char* what;
    int highQuality;
    int textureLimit;   // 0: the adapter holds any texture
    bool pluggedInLater; // no camera at start; it is plugged in a second later
};

void PrintTo(const StartUpCase& c, std::ostream* out) { *out << c.what; }

class StartUpPictureTest : public MainWindowTest, public testing::WithParamInterface<StartUpCase> {
protected:
    wxImage Shown() { return ScreenImage(Frame().View().GetWindow()); }
};

// The upper half of two pictures differs by at most a few levels on average
// (the banner at the lower left comes and goes with the camera).
bool SameUpperHalf(const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return false;
    long difference = 0;
    const int w = a.GetWidth();
    const int h = a.GetHeight() / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            difference += std::abs(a.GetRed(x, y) - b.GetRed(x, y)) + std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) +
                          std::abs(a.GetBlue(x, y) - b.GetBlue(x, y));
    return difference / (3.0 * w * h) < 8.0;
}

TEST_P(StartUpPictureTest, KeepsItsFullTimeThenTheCameraIsLive)
{
    const StartUpCase& c = GetParam();
    const std::string camera = FakeCamera("Red Cam", "YUY2@320x240 YUY2@640x480", "path=/dev/fake-red,color=ff0000");
    StoreSettings([&](MorfelloSettings& s) { s.HighQuality = c.highQuality; });
    auto shown = std::chrono::steady_clock::now();
    ASSERT_TRUE(Open(c.pluggedInLater ? "" : camera, MainFrameServices::Default(), [&](CMainFrame& frame) {
        if (c.textureLimit)
            frame.View().SetTextureLimitForTesting(c.textureLimit);
        // The start-up picture's time begins after this, with the view's first set-up.
        shown = std::chrono::steady_clock::now();
    }));
    auto upperHalfLit = [](const wxImage& image) {
        return LitShare(image, wxRect(0, 0, image.GetWidth(), image.GetHeight() / 2));
    };
    ASSERT_TRUE(WaitFor([&] { return upperHalfLit(Shown()) > 0.2; }, 1500)) << "no start-up picture";
    const wxImage logo = Shown();
    const int fill = 640 * 480 / 2;
    ASSERT_LT(CountPixelsNear(logo, *wxRED, 70), fill) << "the camera's picture came at once";
    auto redShown = [this, fill] { return CountPixelsNear(Shown(), *wxRED, 70) > fill; };
    auto elapsed = [&shown] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - shown).count(); };
    // Up to 0.3 s before its end (its time starts after `shown`) the
    // start-up picture is on the screen, unchanged, though the camera
    // delivers pictures all the while.
    const double checkedUntil = RenderConst::kFirstSetUpFreezeMs / 1000.0 - 0.3;
    double lastCheck = 0.0;
    bool plugged = false;
    while (elapsed() < checkedUntil) {
        if (c.pluggedInLater && !plugged && elapsed() > 1.0) {
            SetFakeCameras(camera);
            plugged = true;
            ASSERT_TRUE(WaitFor([this] { return Frame().IsCameraLive(); }, 2500)) << "the camera did not start";
            continue;
        }
        const wxImage now = Shown();
        const double at = elapsed(); // the picture was read before this
        if (at >= checkedUntil)
            break;
        ASSERT_TRUE(SameUpperHalf(now, logo)) << "the start-up picture went after " << at << " s";
        lastCheck = at;
        PumpEvents(100);
    }
    // However slow the machine, the picture was still seen in the second half of its time.
    EXPECT_GT(lastCheck, checkedUntil / 2) << "the start-up picture was not looked at late in its time";
    EXPECT_TRUE(Frame().IsCameraLive());
    EXPECT_TRUE(WaitFor(redShown, RenderConst::kFirstSetUpFreezeMs + 3000)) << "the camera's picture never came";
    EXPECT_EQ(Frame().Camera()->State().GetCaptureSize().width, c.textureLimit ? 320 : (c.highQuality ? 640 : 320));
    EXPECT_EQ(Frame().View().GetFrameSize().x, Frame().Camera()->State().GetCaptureSize().width);
    EXPECT_TRUE(messages_.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Cameras, StartUpPictureTest,
                         testing::Values(StartUpCase{"CameraAtStart", 0, 0, false},
                                         StartUpCase{"HighQualityFallsBackTo320", 1, 512, false},
                                         StartUpCase{"CameraPluggedInMeanwhile", 0, 0, true}),
                         CaseName());

using CameraStillnessTest = MainWindowTest;

// A camera lost while the start-up picture shows: by the time its message
// box is up, the picture has given way to the banner on black (the box runs
// the event loop, the view draws meanwhile); one message, also once the
// picture's time is over.
TEST_F(CameraStillnessTest, CameraLostDuringTheStartUpPictureBringsTheBannerAtOnce)
{
    StoreSettings();
    ASSERT_TRUE(Open(FakeCamera("Red Cam", "YUY2@320x240 YUY2@640x480", "path=/dev/fake-red,color=ff0000")));
    ASSERT_EQ(Frame().ViewStateMachine().GetStill(), ViewState::Still::StartUpPicture);
    ASSERT_TRUE(WaitFor([this] { return Frame().View().IsFrozen(); }, 3000)) << "no start-up picture";

    std::vector<std::string> texts;
    ViewState::Orders ordersWhileUp;
    bool frozenWhileUp = true;
    wxImage shownWhileUp;
    const MessageHook recorder = SetMessageHook([&](const std::string& text, const std::string&, MessageIcon) {
        texts.push_back(text);
        ordersWhileUp = Frame().ViewStateMachine().Now();
        frozenWhileUp = Frame().View().IsFrozen();
        PumpEvents(300);
        shownWhileUp = ScreenImage(Frame().View().GetWindow());
    });
    SetFakeCameras("");
    const bool told = WaitFor([&] { return !texts.empty(); }, 10000);
    PumpEvents(RenderConst::kFirstSetUpFreezeMs);
    SetMessageHook(recorder);
    ASSERT_TRUE(told);
    EXPECT_EQ(texts, std::vector<std::string>{"Red Cam was unplugged."});
    EXPECT_STREQ(ViewState::Name(ordersWhileUp.shown), ViewState::Name(ViewState::Shown::Black));
    EXPECT_TRUE(ordersWhileUp.banner);
    EXPECT_FALSE(frozenWhileUp) << "the view still holds the start-up picture";
    ASSERT_TRUE(shownWhileUp.IsOk());
    const int w = shownWhileUp.GetWidth();
    const int h = shownWhileUp.GetHeight();
    EXPECT_LT(LitShare(shownWhileUp, wxRect(0, 0, w, h / 2)), 0.02) << "the start-up picture is still shown";
    EXPECT_GT(CountPixelsNear(shownWhileUp, wxColour(230, 30, 30), 60), 200) << "no banner";
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(CameraStillnessTest, CameraRestartDuringASnapshotFreezeEndsIt)
{
    StoreSettings();
    ASSERT_TRUE(Open(FakeCamera("Red Cam", "YUY2@320x240 YUY2@640x480", "color=ff0000") + ";" +
                     FakeCamera("Blue Cam", "YUY2@320x240 YUY2@640x480", "color=0000ff")));
    GoLive();
    Command(kCmdPhoto);
    ASSERT_TRUE(Frame().View().IsFrozen());
    wxWindow* photo = Form().FindWindow(kPhotoButtonId);
    ASSERT_TRUE(photo);
    EXPECT_FALSE(photo->IsEnabled());

    wxTEST_DIALOG(Command(kCmdCameraOptions), ExpectModalRun<CCameraOptionsDialog>([](CCameraOptionsDialog* d) {
                      PickCameraRow(*d, 1);
                      d->Accept();
                      return d->GetReturnCode();
                  }));
    EXPECT_FALSE(Frame().View().IsFrozen());
    EXPECT_TRUE(photo->IsEnabled());
    EXPECT_TRUE(WaitFor([this] { return CountPixelsNear(ScreenImage(Frame().View().GetWindow()), *wxBLUE, 70) >
                                        640 * 480 / 2; },
                        3000))
        << "the new camera's picture does not show";
}

} // namespace

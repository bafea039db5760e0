// The whole program with cameras of every kind (only HD, only 16:9, only
// MJPEG, 60 frames a second): each gives a live picture without a message.
// And the view's stillness around the camera: the start-up picture keeps its
// full time before the first camera frame, and a camera restart during a
// snapshot's freeze ends the freeze.
#include "main_window_fixture.h"

#include "camera_list_pick.h"
#include "fault_test_helpers.h"

#include "app/app_constants.h"
#include "app/camera_options_dialog.h"
#include "app/main_form_view.h"
#include "capture/camera.h"
#include "render/render_constants.h"
#include "support/case_name.h"
#include "support/dialog_testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

using namespace AppConst;

namespace {

struct KindCase {
    const char* what;
    const char* formats;
    const char* fps;
    int highQuality;
    int captureWidth, captureHeight;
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
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AnyCameraTest,
    testing::Values(KindCase{"HdOnly", "YUY2@1280x720", "30", 0, 320, 240},
                    KindCase{"HdOnlyHighQuality", "YUY2@1280x720", "30", 1, 640, 480},
                    KindCase{"WideOnly", "YUY2@424x240 YUY2@848x480", "30", 0, 320, 240},
                    KindCase{"MjpegHdOnly", "MJPG@1280x720 MJPG@1920x1080", "30", 0, 320, 240},
                    KindCase{"SixtyFramesASecond", "YUY2@320x240 YUY2@640x480", "60 30", 0, 320, 240}),
    CaseName());

using CameraStillnessTest = MainWindowTest;

TEST_F(CameraStillnessTest, StartUpPictureKeepsItsFullTime)
{
    StoreSettings();
    const auto opened = std::chrono::steady_clock::now();
    ASSERT_TRUE(Open(FakeCamera("Red Cam", "YUY2@320x240", "color=ff0000")));
    ASSERT_TRUE(Frame().IsCameraLive());
    const int fill = 640 * 480 / 2;
    auto redShown = [this, fill] { return CountPixelsNear(ScreenImage(Frame().View().GetWindow()), *wxRED, 70) > fill; };
    // Frames are flowing from the start; the logo stays all the same.
    for (int i = 0; i < 4; ++i) {
        PumpEvents(500);
        const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
        if (since > RenderConst::kFirstSetUpFreezeMs / 1000.0 - 0.5)
            break;
        EXPECT_FALSE(redShown()) << "the camera replaced the start-up picture after " << since << " s";
    }
    EXPECT_TRUE(WaitFor(redShown, RenderConst::kFirstSetUpFreezeMs + 3000));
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

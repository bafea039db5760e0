// The whole program with a camera that fails or just stops while streaming:
// the last picture stays, the program goes on answering without a message,
// and another camera brings a live picture back.
#include "main_window_fixture.h"

#include "camera_list_pick.h"
#include "fault_test_helpers.h"

#include "app/app_constants.h"
#include "app/camera_options_dialog.h"
#include "capture/camera.h"
#include "render/render_constants.h"
#include "support/case_name.h"
#include "support/dialog_testing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace AppConst;

namespace {

// ---------------------------------------------------------------- camera

struct StreamEndCase {
    const char* what;
    const char* how; // fake camera fields that end its stream
    bool reportsError;
};

void PrintTo(const StreamEndCase& c, std::ostream* out) { *out << c.what; }

// Noise pixels are rarely this dark; a black picture is darker.
constexpr int kNoiseFloor = 5;

class CameraStreamEndTest : public MainWindowTest, public testing::WithParamInterface<StreamEndCase> {
protected:
    wxImage Shown() { return ScreenImage(Frame().View().GetWindow()); }

    // Two looks at the view a little apart differ: frames are coming in (a
    // moving ball, or fresh noise in every frame).
    bool Live()
    {
        const wxImage before = Shown();
        PumpEvents(250);
        return !SameImage(before, Shown());
    }

    // Through the menu command: Camera Options, pick the row, OK.
    void ChooseCamera(int row)
    {
        wxTEST_DIALOG(Command(kCmdCameraOptions), ExpectModalRun<CCameraOptionsDialog>([row](CCameraOptionsDialog* d) {
                          PickCameraRow(*d, row);
                          d->Accept();
                          return d->GetReturnCode();
                      }));
    }
};

TEST_P(CameraStreamEndTest, ViewKeepsTheLastPictureUntilAnotherCameraIsChosen)
{
    const StreamEndCase& c = GetParam();
    const std::string formats = "YUY2@320x240 YUY2@640x480";
    StoreSettings();
    ASSERT_TRUE(Open(FakeCamera("Steady Cam", formats, "pattern=ball") + ";" +
                     FakeCamera("Failing Cam", formats, std::string("pattern=snow,") + c.how)));
    GoLive();
    ASSERT_TRUE(Live());

    // The failing camera streams for a moment, then its stream ends.
    ChooseCamera(1);
    EXPECT_EQ(AppSettings().DeviceIdx, 1);
    wxImage kept;
    ASSERT_TRUE(WaitFor(
        [&] {
            const wxImage before = Shown();
            PumpEvents(250);
            kept = Shown();
            return SameImage(before, kept);
        },
        8000))
        << "the picture never stood still";
    if (c.reportsError) {
        EXPECT_TRUE(WaitFor([this] { return !Frame().Camera()->StreamError().empty(); }, 2000));
    }

    // The failing camera's last picture (noise, where the steady camera shows
    // a ball on black) stays on the screen, drawn on every tick, and the
    // program goes on answering: no message, no hang.
    EXPECT_GT(LitShare(kept, wxRect(kept.GetSize()), kNoiseFloor), 0.8) << "not the failing camera's picture";
    PumpEvents(1000);
    EXPECT_TRUE(SameImage(kept, Shown()));
    EXPECT_TRUE(Frame().View().IsTimerRunning(RenderConst::kRenderTimerId));
    EXPECT_FALSE(Frame().View().IsSuspended());
    EXPECT_TRUE(messages_.messages.empty());
    Command(kCmdNextEffect);
    EXPECT_EQ(Frame().View().GetEffect(), 1);
    PumpEvents(200);
    const wxImage bent = Shown();
    EXPECT_FALSE(SameImage(kept, bent)) << "the kept picture is drawn through the new effect";
    EXPECT_GT(LitShare(bent, wxRect(320 - 100, 240 - 100, 200, 200), kNoiseFloor), 0.8);
    Command(kCmdPreviousEffect);

    // Another camera brings a live picture back.
    ChooseCamera(0);
    EXPECT_TRUE(WaitFor([this] { return Live(); }, 5000));
    EXPECT_LT(LitShare(Shown(), wxRect(kept.GetSize()), kNoiseFloor), 0.5) << "the steady camera's ball";
    EXPECT_TRUE(Frame().Camera()->StreamError().empty());
    EXPECT_TRUE(messages_.messages.empty());
    Close();
    EXPECT_EQ(StoredSettings().DeviceIdx, 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, CameraStreamEndTest,
                         testing::Values(StreamEndCase{"StreamError", "error-after=45", true},
                                         StreamEndCase{"EndOfStream", "eos-after=45", false}),
                         CaseName());

} // namespace

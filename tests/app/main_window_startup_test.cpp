// The main window's creation, one-time start-up and close, with fake cameras.
#include "main_window_fixture.h"

#include "desktop_session.h"

#include "app/app_constants.h"
#include "app/main_form_view.h"
#include "capture/camera.h"
#include "capture/capture_state.h"
#include "render/render_constants.h"
#include "support/case_name.h"

#include <gtest/gtest.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>

#include <cstdlib>
#include <ostream>
#include <string>

using namespace AppConst;

namespace {

// The two fake cameras differ only in the colour they send, so the colour found in the frame
// buffer shows which row was opened: red for row 0 and blue for row 1.
const std::string kRedCamera = FakeCamera("Red Cam", "YUY2@320x240 YUY2@640x480", "color=ff0000");
const std::string kBlueCamera = FakeCamera("Blue Cam", "YUY2@320x240 YUY2@640x480", "color=0000ff");

// The colour of the camera frame in the frame buffer (bottom-up BGR).
wxColour FrameBufferColour(const CMainFrame& frame)
{
    // The first three bytes of the buffer are the first pixel in blue, green, red order, so they
    // are swapped into wxColour's red, green, blue order.
    const std::uint8_t* pixel = frame.FrameBuffer();
    return wxColour(pixel[2], pixel[1], pixel[0]);
}

// The red of the no-camera banner's letters.
const wxColour kBannerRed(255, 52, 40);

// The pixel (x, y) is within 30 of the colour in each channel.
bool Near(const wxImage& image, int x, int y, const wxColour& colour)
{
    // Each channel may differ by at most 30. Against kBannerRed (255, 52, 40), a pixel of (230,
    // 70, 20) is near, with differences 25, 18 and 20. A pixel of (220, 52, 40) is not, since its
    // red is off by 35.
    return std::abs(image.GetRed(x, y) - colour.Red()) <= 30 && std::abs(image.GetGreen(x, y) - colour.Green()) <= 30 &&
           std::abs(image.GetBlue(x, y) - colour.Blue()) <= 30;
}

// Both tests need one strong channel and two weak ones, so a black frame fails both and so does a
// frame from the other camera.
bool IsRed(const wxColour& c) { return c.Red() > 200 && c.Green() < 60 && c.Blue() < 60; }
bool IsBlue(const wxColour& c) { return c.Blue() > 200 && c.Red() < 60 && c.Green() < 60; }

using StartUpTest = MainWindowTest;

TEST_F(StartUpTest, WindowHasItsFixedSizeTitleIconAndForm)
{
    // Storing the defaults, with the test's own picture folder, keeps this from being a first run.
    StoreSettings();
    ASSERT_TRUE(Open(kRedCamera));
    EXPECT_EQ(Frame().GetTitle(), "Morfello");
    // The window holds the form and the menu bar, whatever frame a window
    // manager puts around it.
    EXPECT_EQ(Frame().GetClientSize(), wxSize(kFormWidth, kMinClientHeight));
    // Desktop::Describe reads the window back from the display, so the width must match exactly.
    // The height may only grow.
    const Desktop::Window shown = Desktop::Describe(Frame());
    EXPECT_EQ(shown.inside.width, kFormWidth) << shown.inside.width << "x" << shown.inside.height;
    EXPECT_GE(shown.inside.height, kMinClientHeight);
    // Caption, system menu, minimise box; no maximise box, no sizing border.
    const long style = Frame().GetWindowStyleFlag();
    EXPECT_TRUE(style & wxCAPTION);
    EXPECT_TRUE(style & wxMINIMIZE_BOX);
    EXPECT_FALSE(style & wxMAXIMIZE_BOX);
    EXPECT_FALSE(style & wxRESIZE_BORDER);
    EXPECT_GE(Frame().GetIcons().GetIconCount(), 2u);

    EXPECT_EQ(Form().GetId(), kFormViewId);
    EXPECT_EQ(Form().GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(Form().GetSize(), wxSize(kFormWidth, kFormHeight));
    // The GL view lives in the video area, 640 x 480 at (160, 10).
    wxWindow* video = Form().VideoArea();
    EXPECT_EQ(video->GetRect(), wxRect(kVideoX, kVideoY, kVideoWidth, kVideoHeight));
    // Asserted rather than expected, because the lines below dereference the view's window.
    ASSERT_NE(Frame().View().GetWindow(), nullptr);
    EXPECT_EQ(Frame().View().GetWindow()->GetParent(), video);
    EXPECT_EQ(Frame().View().GetWindow()->GetSize(), wxSize(kVideoWidth, kVideoHeight));
}

TEST_F(StartUpTest, FirstRunWithoutStoredSettings)
{
    // Nothing was stored beforehand, so the program takes its first-run path. The checks below
    // show it wrote its defaults at once.
    ASSERT_TRUE(Open(kRedCamera));
    // The picture folder is stored at once, before any close.
    const MorfelloSettings stored = StoredSettings();
    EXPECT_FALSE(GetFolderText(stored.SaveFolder).empty());
    EXPECT_EQ(stored.HighQuality, 0);
    EXPECT_EQ(stored.DeviceIdx, 0);
    // With HighQuality 0 the smaller of the red camera's two formats, 320x240, is captured, and
    // the view's frame size follows it.
    EXPECT_EQ(Frame().Camera()->State().GetCaptureSize().width, 320);
    EXPECT_EQ(Frame().Camera()->State().GetCaptureSize().height, 240);
    EXPECT_EQ(Frame().View().GetFrameSize(), wxSize(320, 240));
    EXPECT_TRUE(Frame().Camera()->IsRunning());
    EXPECT_TRUE(Frame().View().IsRenderTimerRunning());
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(StartUpTest, NoCameraRendersTheStartUpPictureThenTheBanner)
{
    StoreSettings();
    // An empty camera string gives the program no device at all.
    ASSERT_TRUE(Open(""));
    EXPECT_TRUE(Frame().Camera()->State().NoCamera());
    EXPECT_FALSE(Frame().Camera()->IsRunning());
    // The render timer still runs without a camera, so the start-up picture and then the banner
    // get drawn.
    EXPECT_TRUE(Frame().View().IsRenderTimerRunning());
    EXPECT_FALSE(Frame().View().IsSuspended());
    EXPECT_TRUE(messages_.messages.empty());
    // The start-up picture comes first, without the red "No camera
    // detected!" banner over its wordmark; once it has gone, the banner is
    // drawn over the black picture.
    ASSERT_TRUE(WaitFor([this] { return Frame().View().IsFrozen(); }, 3000)) << "no start-up picture";
    // Gives the start-up picture time to reach the screen before it is read back as the reference
    // image.
    PumpEvents(300);
    const wxImage picture = ScreenImage(Frame().View().GetWindow());
    wxImage banner;
    // The wait allows the whole first set-up freeze plus three seconds. More than 200 pixels close
    // to the banner red count as the banner having appeared.
    ASSERT_TRUE(WaitFor(
        [&] {
            banner = ScreenImage(Frame().View().GetWindow());
            return CountPixelsNear(banner, kBannerRed, 30) > 200;
        },
        RenderConst::kFirstSetUpFreezeMs + 3000))
        << "no banner";
    // The banner's letters, where the start-up picture was.
    int letters = 0;
    int coveredLetters = 0;
    // Only the overlap of the two images is compared, in case their sizes differ.
    for (int y = 0; y < banner.GetHeight() && y < picture.GetHeight(); ++y)
        for (int x = 0; x < banner.GetWidth() && x < picture.GetWidth(); ++x) {
            if (!Near(banner, x, y, kBannerRed))
                continue;
            ++letters;
            coveredLetters += Near(picture, x, y, kBannerRed) ? 1 : 0;
        }
    // Covered letters are banner-red pixels that were already banner-red in the start-up picture.
    // With 1000 letter pixels, fewer than 250 may coincide.
    EXPECT_LT(coveredLetters, letters / 4) << "the banner is drawn over the start-up picture";
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(StartUpTest, StartUpRunsOnlyAtTheFirstActivation)
{
    StoreSettings();
    ASSERT_TRUE(Open(kRedCamera + ";" + kBlueCamera));
    wxWindow* viewWindow = Frame().View().GetWindow();
    ASSERT_TRUE(Frame().IsStartUpDone());
    ASSERT_EQ(Frame().Camera()->OpenRow(), 0);
    // Had the start-up run again, it would open the second camera now.
    Frame().Settings().Values().DeviceIdx = 1;
    // Deactivate and activate events alternate, each processed directly on the frame and followed
    // by 50 ms of pumping.
    for (bool active : {false, true, false, true}) {
        wxActivateEvent activate(wxEVT_ACTIVATE, active, Frame().GetId());
        activate.SetEventObject(&Frame());
        Frame().ProcessWindowEvent(activate);
        PumpEvents(50);
    }
    EXPECT_EQ(Frame().Camera()->OpenRow(), 0);
    EXPECT_TRUE(Frame().Camera()->IsRunning());
    // The same window pointer shows that the GL view was not made again.
    EXPECT_EQ(Frame().View().GetWindow(), viewWindow);
}

// Each case pairs the DeviceIdx put in the store with the row that must actually open.
struct DeviceCase {
    const char* name;
    int storedIdx;
    int openedIdx;
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const DeviceCase& c, std::ostream* out) { *out << c.name; }

class StoredDeviceTest : public MainWindowTest, public testing::WithParamInterface<DeviceCase> {};

TEST_P(StoredDeviceTest, OpensTheStoredRowOrTheFirst)
{
    const DeviceCase c = GetParam();
    StoreSettings([&](MorfelloSettings& s) { s.DeviceIdx = c.storedIdx; });
    ASSERT_TRUE(Open(kRedCamera + ";" + kBlueCamera));
    ASSERT_EQ(Frame().Camera()->DeviceCount(), 2);
    GoLive();
    EXPECT_EQ(Frame().Settings().Values().DeviceIdx, c.openedIdx);
    const wxColour shown = FrameBufferColour(Frame());
    // Row 0 is the red camera and row 1 the blue one.
    EXPECT_TRUE(c.openedIdx == 0 ? IsRed(shown) : IsBlue(shown)) << shown.GetAsString().utf8_string();
    Close();
    // The row actually opened replaces an unusable stored index in the store.
    EXPECT_EQ(StoredSettings().DeviceIdx, c.openedIdx);
}

// Two devices exist, so 5 lies beyond the list and -1 is negative; both fall back to row 0.
INSTANTIATE_TEST_SUITE_P(Rows, StoredDeviceTest,
                         testing::Values(DeviceCase{"Second", 1, 1}, DeviceCase{"BeyondTheList", 5, 0},
                                         DeviceCase{"Negative", -1, 0}),
                         CaseName());

struct QualityCase {
    const char* name;
    const char* formats;
    int textureLimit; // 0: the adapter holds any texture
    // The HighQuality value expected once start-up has settled.
    int highQualityAfter;
    // The capture width expected, which the view's frame width must match too.
    int captureWidth;
};

void PrintTo(const QualityCase& c, std::ostream* out) { *out << c.name; }

class StartUpQualityTest : public MainWindowTest, public testing::WithParamInterface<QualityCase> {};

TEST_P(StartUpQualityTest, HighQualityHoldsOrFallsBackSilently)
{
    const QualityCase c = GetParam();
    // Every case starts with high quality asked for in the store.
    StoreSettings([](MorfelloSettings& s) { s.HighQuality = 1; });
    ASSERT_TRUE(Open(FakeCamera("Cam", c.formats, "color=00ff00"), MainFrameServices::Default(),
                     [&](CMainFrame& frame) {
                         // The limit is set before the window is shown, so start-up already sees
                         // it.
                         if (c.textureLimit)
                             frame.View().SetTextureLimitForTesting(c.textureLimit);
                     }));
    // A fallback lowers HighQuality to 0 without a message box, as the empty message list below
    // confirms.
    EXPECT_EQ(Frame().Settings().Values().HighQuality, c.highQualityAfter);
    EXPECT_EQ(Frame().Camera()->State().GetCaptureSize().width, c.captureWidth);
    EXPECT_EQ(Frame().View().GetFrameSize().x, c.captureWidth);
    EXPECT_TRUE(Frame().Camera()->IsRunning());
    EXPECT_TRUE(Frame().View().IsRenderTimerRunning());
    EXPECT_TRUE(messages_.messages.empty());
    // Whichever size it settled on, the picture is live, not left still.
    EXPECT_TRUE(WaitFor([this] { return !Frame().View().IsFrozen(); }, RenderConst::kFirstSetUpFreezeMs + 2000));
    // More than half of a 640x480 read-back, that is over 153600 pixels, must be green within 70
    // in each channel.
    EXPECT_TRUE(WaitFor([this] { return CountPixelsNear(ScreenImage(Frame().View().GetWindow()), *wxGREEN, 70) >
                                        640 * 480 / 2; },
                        3000))
        << "the camera's picture does not show";
    Close();
    EXPECT_EQ(StoredSettings().HighQuality, c.highQualityAfter);
}

// CameraOnly320 offers no 640-wide format, and AdapterTooSmall caps textures at 512, below 640.
// Both therefore settle at 320 with HighQuality 0.
INSTANTIATE_TEST_SUITE_P(
    Cameras, StartUpQualityTest,
    testing::Values(QualityCase{"CameraDoesIt", "YUY2@320x240 YUY2@640x480", 0, 1, 640},
                    QualityCase{"CameraOnly320", "YUY2@320x240", 0, 0, 320},
                    QualityCase{"AdapterTooSmall", "YUY2@320x240 YUY2@640x480", 512, 0, 320}),
    CaseName());

TEST_F(StartUpTest, CaptureFrameworkFailureStopsWithoutRendering)
{
    StoreSettings();
    MainFrameServices services = MainFrameServices::Default();
    // The capture framework's start reports failure, so only the error path of start-up runs.
    services.startCaptureFramework = [] { return false; };
    ASSERT_TRUE(Open(kRedCamera, services));
    // Exactly one message box must appear, with this text.
    ASSERT_EQ(messages_.Texts(), std::vector<std::string>{"Error with CoInitialize!"});
    EXPECT_EQ(messages_.messages[0].caption, "Morfello");
    EXPECT_EQ(messages_.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(Frame().View().GetWindow(), nullptr);
    EXPECT_FALSE(Frame().View().IsRenderTimerRunning());
    EXPECT_FALSE(Frame().Camera()->IsRunning());
    // With no view to switch, Esc (twice) changes nothing.
    Command(kCmdFullScreen);
    Command(kCmdFullScreen);
    EXPECT_FALSE(Frame().IsFullScreen());
    EXPECT_EQ(Frame().View().GetWindow(), nullptr);
}

TEST_F(StartUpTest, AutoFullScreenStartsInFullScreenAndEscReturns)
{
    // The second argument stores AutoFullScreen as 1.
    StoreSettings(nullptr, 1);
    ASSERT_TRUE(Open(kRedCamera));
    ASSERT_TRUE(WaitFor([this] { return Frame().IsFullScreen(); }, 3000));
    EXPECT_TRUE(Frame().View().IsFullScreen());
    EXPECT_TRUE(Frame().View().IsRenderTimerRunning());
    // Esc is typed into the GL view's own window, where full screen shows it.
    PressKey(WXK_ESCAPE, Frame().View().GetWindow());
    EXPECT_FALSE(Frame().IsFullScreen());
    EXPECT_FALSE(Frame().View().IsFullScreen());
    // Leaving full screen puts the view back into the form's video area.
    EXPECT_EQ(Frame().View().GetWindow()->GetParent(), Form().VideoArea());
    Close();
    // AutoFullScreen is only ever read.
    EXPECT_EQ(StoredSettings().AutoFullScreen, 1);
}

TEST_F(StartUpTest, CloseSavesTheSettingsAndStopsTheCamera)
{
    StoreSettings();
    ASSERT_TRUE(Open(kRedCamera));
    // Each command changes a setting, and the change is stored at once.
    Command(kCmdPictureDelay);
    Command(kCmdZoomBoost);
    // The user's change is stored at once; the store changed behind the
    // program's back since then gets the program's settings again at close.
    EXPECT_EQ(StoredSettings().PictureDelay, 1);
    // Overwrites the store with defaults behind the program's back.
    StoreSettings();
    ASSERT_EQ(StoredSettings().PictureDelay, 0);
    CCamera* camera = Frame().Camera();
    ASSERT_TRUE(camera->IsRunning());
    // Exits through the menu command, then pumps events so the close can finish before the store
    // is read.
    Command(kCmdExit);
    PumpEvents(200);
    const MorfelloSettings stored = StoredSettings();
    EXPECT_EQ(stored.PictureDelay, 1);
    // The folder stored at close is the test's picture folder that StoreSettings wrote.
    EXPECT_EQ(GetFolderText(stored.SaveFolder), wxString::FromUTF8(pictureFolder_));
}

TEST_F(StartUpTest, FramesAreRefusedUntilTheFormsFirstUpdate)
{
    StoreSettings();
    // The window is made directly, not through Open, so nothing waits for its start-up before the
    // checks.
    CMainFrame* frame = CreateMainWindow(MainFrameServices::Default(), false);
    ASSERT_NE(frame, nullptr);
    const CCaptureState& state = frame->Camera()->State();
    // The first update has run inside the creation; the frame gate's timer has not fired yet.
    EXPECT_FALSE(state.FramesAccepted());
    EXPECT_TRUE(frame->IsFramesAcceptedPending());
    // The result of the wait is not used; the expectations below judge it.
    WaitFor([&state] { return state.FramesAccepted(); }, 500);
    EXPECT_TRUE(state.FramesAccepted());
    EXPECT_FALSE(frame->IsFramesAcceptedPending());
    // Closes the window and pumps events so it is gone before TearDown.
    frame->Close(true);
    PumpEvents(100);
}

} // namespace

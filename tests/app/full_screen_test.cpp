// Full screen on screens of every shape: the camera's 4:3 picture keeps its
// shape on the screen and in the pictures taken there (a round thing stays
// round), as large as the screen allows, centred on black. And a message box
// or dialog that opens while the view covers the screen shows above it and
// has the keyboard, which goes back to the view once it is closed.
#include "main_window_fixture.h"

#include "desktop_session.h"

#include "app/about_constants.h"
#include "app/app_constants.h"
#include "base/message_box.h"
#include "capture/capture_constants.h"
#include "pictures/picture_image.h"
#include "pictures/picture_jpeg.h"
#include "support/case_name.h"
#include "support/program_process.h"
#include "support/spare_display.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <gtk/gtk.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace AppConst;

namespace {

// ---------------------------------------------------------------- measures

// The camera shows a blue disc on white, the disc's diameter half the
// picture's height.
constexpr int kCameraWidth = 640, kCameraHeight = 480, kDiscRadius = 120;
const wxColour kDisc(0x20, 0x40, 0xe0);

bool IsDisc(const unsigned char* rgb) { return rgb[2] > 140 && rgb[0] < 110 && rgb[2] - rgb[0] > 80; }
// Anything of the picture, as against the black around it.
bool IsLit(const unsigned char* rgb) { return std::max({rgb[0], rgb[1], rgb[2]}) > 60; }
bool IsBlack(const unsigned char* rgb) { return std::max({rgb[0], rgb[1], rgb[2]}) < 30; }
bool IsWhite(const unsigned char* rgb) { return std::min({rgb[0], rgb[1], rgb[2]}) > 200; }
// The full-screen help lines' orange, over the white.
bool IsHelpText(const unsigned char* rgb) { return rgb[0] > 180 && rgb[2] < 140 && rgb[0] - rgb[2] > 90; }

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive; empty while right < left
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool Empty() const { return right < left; }
};

std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << box.Width() << "x" << box.Height() << " at " << box.left << "," << box.top;
}

// The box around the pixels that pass; how many pass.
Box BoxOf(const wxImage& image, bool (*passes)(const unsigned char*), long* count = nullptr)
{
    Box box;
    box.left = image.GetWidth();
    box.top = image.GetHeight();
    long found = 0;
    const unsigned char* rgb = image.GetData();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x, rgb += 3)
            if (passes(rgb)) {
                ++found;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    if (count)
        *count = found;
    if (found == 0)
        return Box{};
    return box;
}

// Round: its width and height within 2% of each other.
void ExpectRound(const Box& disc, const char* where)
{
    ASSERT_FALSE(disc.Empty()) << "no disc " << where;
    const double larger = std::max(disc.Width(), disc.Height());
    EXPECT_LE(std::abs(disc.Width() - disc.Height()), 0.02 * larger)
        << "the disc " << where << " is " << disc.Width() << " wide and " << disc.Height() << " high";
}

const std::string& DiscPicturePath()
{
    static const std::string path = [] {
        wxImage image(kCameraWidth, kCameraHeight);
        for (int y = 0; y < kCameraHeight; ++y)
            for (int x = 0; x < kCameraWidth; ++x) {
                const int dx = x - kCameraWidth / 2, dy = y - kCameraHeight / 2;
                const bool in = dx * dx + dy * dy <= kDiscRadius * kDiscRadius;
                image.SetRGB(x, y, in ? kDisc.Red() : 255, in ? kDisc.Green() : 255, in ? kDisc.Blue() : 255);
            }
        const std::string file = MakeTempFolder("disc") + "/disc.png";
        EXPECT_TRUE(image.SaveFile(file, wxBITMAP_TYPE_PNG));
        return file;
    }();
    return path;
}

// ---------------------------------------------------------------- the shape

// The finished pictures in a folder (each is written under a hidden
// temporary name first, and renamed once it is whole).
std::vector<std::string> PictureFiles(const std::string& folder)
{
    std::vector<std::string> pictures;
    for (const std::string& name : FolderNames(folder))
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0)
            pictures.push_back(name);
    return pictures;
}

struct ScreenCase {
    const char* name;
    const char* screen; // Xvfb's WIDTHxHEIGHTxDEPTH
};
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

constexpr int kFullScreenStartMs = 60000;

class FullScreenShapeTest : public MainWindowTest, public testing::WithParamInterface<ScreenCase> {
protected:
    // What full screen shows once the camera's picture is live there and the
    // help lines have gone: the disc, and the white around it to the view's
    // corners, the view spanning the screen one way.
    static bool ShowsTheLivePicture(const wxImage& screen, Box& view, Box& disc)
    {
        if (!screen.IsOk())
            return false;
        long helpPixels = 0;
        BoxOf(screen, IsHelpText, &helpPixels);
        view = BoxOf(screen, IsLit);
        disc = BoxOf(screen, IsDisc);
        if (helpPixels > 0 || view.Empty() || disc.Empty())
            return false;
        const bool spans = view.Width() >= screen.GetWidth() - 1 || view.Height() >= screen.GetHeight() - 1;
        const int inset = 4;
        const unsigned char* corners[] = {
            screen.GetData() + 3 * ((view.top + inset) * screen.GetWidth() + view.left + inset),
            screen.GetData() + 3 * ((view.top + inset) * screen.GetWidth() + view.right - inset),
            screen.GetData() + 3 * ((view.bottom - inset) * screen.GetWidth() + view.left + inset),
            screen.GetData() + 3 * ((view.bottom - inset) * screen.GetWidth() + view.right - inset)};
        return spans && std::all_of(std::begin(corners), std::end(corners), IsWhite);
    }
};

TEST_P(FullScreenShapeTest, PictureKeepsItsShapeOnTheScreenAndInAPictureTakenThere)
{
    StoreSettings(nullptr, 1); // the program starts in full screen
    CSpareDisplay display(GetParam().screen);
    ASSERT_FALSE(display.Name().empty()) << display.Error();
    ASSERT_TRUE(display.StartWindowManager()) << display.Error();
    // At the screen's own scale (the test's may be scaled): one real pixel a logical one.
    CProgramProcess program(
        {}, {"DISPLAY=" + display.Name(), "GDK_SCALE",
             "MORFELLO_FAKE_CAMERAS=" + FakeCamera("Disc Cam", "YUY2@320x240 YUY2@640x480", "picture=" + DiscPicturePath())});

    wxImage screen;
    Box view, disc;
    const bool shown = WaitFor(
        [&] { return !program.Running() || ShowsTheLivePicture(screen = Desktop::ScreenOf(display.Name()), view, disc); },
        kFullScreenStartMs);
    ASSERT_TRUE(program.Running()) << program.Errors();
    ASSERT_TRUE(shown) << "full screen never showed the camera's picture alone; lit " << view << ", disc " << disc;

    // On the screen: round, 4:3, as large as the screen allows, centred, black around it.
    ExpectRound(disc, "on the screen");
    const int width = screen.GetWidth(), height = screen.GetHeight();
    EXPECT_NEAR(double(view.Width()) / view.Height(), 4.0 / 3.0, 0.005) << view;
    EXPECT_LE(std::min(width - view.Width(), height - view.Height()), 1) << view;
    EXPECT_LE(std::abs(view.left - (width - 1 - view.right)), 1) << view;
    EXPECT_LE(std::abs(view.top - (height - 1 - view.bottom)), 1) << view;
    int notBlack = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inView = x >= view.left && x <= view.right && y >= view.top && y <= view.bottom;
            if (!inView && !IsBlack(screen.GetData() + 3 * (y * width + x)))
                ++notBlack;
        }
    EXPECT_EQ(notBlack, 0) << "the screen beside or above the picture is not black";

    // Space takes the 4:3 picture at the screen's resolution, without bars.
    display.Run("xdotool key space");
    std::vector<std::string> files;
    ASSERT_TRUE(WaitFor([&] { return !(files = PictureFiles(pictureFolder_)).empty() || !program.Running(); },
                        kFullScreenStartMs))
        << "Space took no picture";
    ASSERT_EQ(files.size(), 1u);
    CPicture taken;
    ASSERT_TRUE(DecodeJpegFile(pictureFolder_ + "/" + files[0], taken)) << files[0];
    EXPECT_EQ(taken.Width() * 3, taken.Height() * 4) << taken.Width() << "x" << taken.Height();
    EXPECT_NEAR(taken.Width(), view.Width(), 2);
    EXPECT_NEAR(taken.Height(), view.Height(), 2);
    const wxImage picture = PictureToImage(taken);
    ExpectRound(BoxOf(picture, IsDisc), "in the picture");
    const Box lit = BoxOf(picture, IsLit);
    EXPECT_EQ(lit.Width(), picture.GetWidth()) << "bars in the picture";
    EXPECT_EQ(lit.Height(), picture.GetHeight()) << "bars in the picture";

    program.Signal(SIGTERM);
    int status = -1;
    ASSERT_TRUE(program.WaitForExit(HangGuardMs(15000), status)) << "still running";
    EXPECT_EQ(status, 0) << program.Errors();
}

INSTANTIATE_TEST_SUITE_P(Screens, FullScreenShapeTest,
                         testing::Values(ScreenCase{"SixteenByNine", "1920x1080x24"},
                                         ScreenCase{"SixteenByTen", "2560x1600x24"},
                                         ScreenCase{"FiveByFour", "1280x1024x24"}),
                         CaseName());

// ---------------------------------------------------------------- messages

// What opens a box or dialog while the view is in full screen, and the title
// it has.
enum class Opener { CameraPulledOut, Command };
struct BoxCase {
    const char* name;
    Opener opener;
    int command;
    const char* title;
};
void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

// Ends the modal boxes and dialogs still up, so that a test that could not
// close one with a key ends all the same.
void CancelModalWindows()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
        if (GTK_IS_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
            gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_CANCEL);
    g_list_free(windows);
}

class FullScreenBoxTest : public MainWindowTest, public testing::WithParamInterface<BoxCase> {
protected:
    void TearDown() override
    {
        SetMessageHook(recorderHook_);
        MainWindowTest::TearDown();
    }

    // The real message box, not the fixture's recorder.
    void ShowRealMessageBoxes() { recorderHook_ = SetMessageHook(MessageHook()); }

    MessageHook recorderHook_;
};

TEST_P(FullScreenBoxTest, ShowsAboveTheViewAndEscClosesItThenLeavesFullScreen)
{
    const BoxCase& c = GetParam();
    StoreSettings();
    ASSERT_TRUE(Open(FakeCamera("Gone Cam", "YUY2@320x240", "path=/dev/fake-gone,color=3060c0")));
    GoLive();
    PressKey(WXK_ESCAPE);
    ASSERT_TRUE(Frame().IsFullScreen());
    auto* fullScreen = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(Frame().View().GetWindow()));
    ASSERT_NE(fullScreen, nullptr);
    const Desktop::WindowId mainId = Desktop::Describe(Frame()).id;
    const Desktop::WindowId fullScreenId = Desktop::Describe(*fullScreen).id;
    const auto fullScreenOnTop = [&] {
        const std::vector<Desktop::Window> shown = Desktop::ProcessWindows(getpid());
        return !shown.empty() && shown.back().id == fullScreenId;
    };
    ASSERT_TRUE(WaitFor(fullScreenOnTop, 10000)) << "the full-screen view is not on top";
    ShowRealMessageBoxes();

    // The box runs a loop of its own: what the user does with it happens in
    // a timer that runs there. Once the box is up, the stacking and the
    // keyboard focus are read from the X server, and a real Esc is typed to
    // whatever has the keyboard.
    std::string stacking;
    bool boxOnTop = false, boxSeen = false, boxHasKeys = false, done = false;
    // Not a glimpse while the window manager is still placing it: on top
    // with the keyboard at a few looks in a row.
    constexpr int kSteadyLooks = 3;
    int steadyLooks = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(HangGuardMs(20000));
    wxTimer probe;
    probe.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const std::vector<Desktop::Window> shown = Desktop::ProcessWindows(getpid());
        std::ostringstream order;
        for (const Desktop::Window& window : shown)
            order << (window.id == mainId ? "main" : window.id == fullScreenId ? "full screen" : window.title) << "; ";
        stacking = order.str();
        const auto box = std::find_if(shown.begin(), shown.end(), [&](const Desktop::Window& window) {
            return window.id != mainId && window.id != fullScreenId && window.title == c.title;
        });
        boxSeen = boxSeen || box != shown.end();
        boxOnTop = box != shown.end() && box + 1 == shown.end();
        // A window manager gives it the X input focus; without one the
        // focus stays and the toolkit's grab sends the keys to the box.
        boxHasKeys = box != shown.end() && (!Desktop::WindowManagerRuns() || Desktop::HasKeyboard(*box));
        steadyLooks = boxOnTop && boxHasKeys ? steadyLooks + 1 : 0;
        if (steadyLooks == kSteadyLooks) {
            probe.Stop();
            Desktop::Keys("Escape");
            done = true;
        } else if (std::chrono::steady_clock::now() > giveUp) {
            probe.Stop();
            CancelModalWindows();
            done = true;
        }
    });
    probe.Start(100);
    if (c.opener == Opener::CameraPulledOut)
        SetFakeCameras(""); // the camera watch tells of it in a box
    else
        Command(c.command);
    ASSERT_TRUE(WaitFor([&] { return done; }, 20000)) << "nothing opened";
    PumpEvents(500);
    EXPECT_TRUE(boxSeen) << "no " << c.title << " window; windows: " << stacking;
    EXPECT_TRUE(boxOnTop) << c.title << " is not above the full-screen view; bottom first: " << stacking;
    EXPECT_TRUE(boxHasKeys) << c.title << " does not have the keyboard";
    ASSERT_TRUE(boxOnTop && boxHasKeys);
    ASSERT_TRUE(WaitFor(fullScreenOnTop, 5000)) << "Esc did not close " << c.title;
    EXPECT_TRUE(Frame().IsFullScreen()) << "the Esc meant for the box left full screen";

    // The keyboard is the view's again: the next Esc, typed to whatever has
    // it, leaves full screen.
    Desktop::Keys("Escape");
    EXPECT_TRUE(WaitFor([&] { return !Frame().IsFullScreen(); }, 5000)) << "Esc no longer reaches the view";
}

INSTANTIATE_TEST_SUITE_P(Opened, FullScreenBoxTest,
                         testing::Values(BoxCase{"CameraError", Opener::CameraPulledOut, 0, kMessageCaption},
                                         BoxCase{"AboutBox", Opener::Command, kCmdAbout, AboutConst::kCaption},
                                         BoxCase{"CameraOptions", Opener::Command, kCmdCameraOptions,
                                                 CaptureConst::kOptionsCaption}),
                         CaseName());

} // namespace

// Every way of ending the program, in every state it can be in, ends it
// cleanly: exit status 0, its settings saved, nothing on the terminal, no
// picture taken after the end. The real program runs as its own process on
// the test display, driven from outside with real keys and clicks and closed
// as a desktop closes windows (with or without a window manager). The fake
// camera shows one colour, so what the view shows (the live picture, the
// countdown) is read off the screen.
#include "desktop_session.h"

#include "base/folder_text.h"
#include "base/four_by_three_area.h"
#include "base/settings_store.h"
#include "support/case_name.h"
#include "support/program_process.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <sys/stat.h>
#include <thread>

namespace {

using Desktop::Window;

enum class Way {
    FileExit,        // File > Exit, from the keyboard (Alt+F, X)
    CloseMain,       // the desktop closes the main window (its close button, a task bar)
    CloseFullScreen, // Alt+F4 on the full-screen view
    Term,            // SIGTERM, as at logout
    Interrupt,       // SIGINT, Ctrl+C in the terminal
};

enum class State {
    Idle,
    Countdown, // the 3-2-1 before a picture
    Freeze,    // the picture held still after it was taken
    AboutBox,  // a dialog of the program
    MessageBox,// a message box (the toolkit's own dialog)
    Viewer,    // the picture viewer
};

struct CloseCase {
    const char* what;
    Way way;
    State state;
    bool fullScreen;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.what; }

const CloseCase kCases[] = {
    {"Exit", Way::FileExit, State::Idle, false},
    {"CloseMain", Way::CloseMain, State::Idle, false},
    {"Term", Way::Term, State::Idle, false},
    {"Interrupt", Way::Interrupt, State::Idle, false},
    {"CloseFullScreen", Way::CloseFullScreen, State::Idle, true},
    {"CloseMainBehindFullScreen", Way::CloseMain, State::Idle, true},
    {"TermInFullScreen", Way::Term, State::Idle, true},

    {"ExitDuringCountdown", Way::FileExit, State::Countdown, false},
    {"CloseMainDuringCountdown", Way::CloseMain, State::Countdown, false},
    {"TermDuringCountdown", Way::Term, State::Countdown, false},
    {"CloseFullScreenDuringCountdown", Way::CloseFullScreen, State::Countdown, true},

    {"ExitDuringFreeze", Way::FileExit, State::Freeze, false},
    {"CloseMainDuringFreeze", Way::CloseMain, State::Freeze, false},
    {"TermDuringFreeze", Way::Term, State::Freeze, false},
    {"CloseFullScreenDuringFreeze", Way::CloseFullScreen, State::Freeze, true},

    {"CloseMainWithAboutBox", Way::CloseMain, State::AboutBox, false},
    {"TermWithAboutBox", Way::Term, State::AboutBox, false},
    {"InterruptWithAboutBox", Way::Interrupt, State::AboutBox, false},
    {"CloseMainWithMessageBox", Way::CloseMain, State::MessageBox, false},
    {"TermWithMessageBox", Way::Term, State::MessageBox, false},
    {"CloseMainWithViewer", Way::CloseMain, State::Viewer, false},
    {"TermWithViewer", Way::Term, State::Viewer, false},
};

constexpr int kStartMs = 60000;
constexpr int kEndMs = 15000;
// What the program shows of the camera before the start-up picture's hold
// (4.5 s) is over, and a little more.
constexpr int kLivePictureMs = 15000;
// The fake camera's one colour, and how far a pixel of the live picture may
// be from it (the picture passes YUV and the effect's filtering).
const wxColour kCameraColour(0x30, 0x60, 0xc0);
constexpr int kColourTolerance = 60;
constexpr const char* kCamera = "MORFELLO_FAKE_CAMERAS=name=Desk Cam,formats=YUY2@320x240,color=3060c0";
// The main form's video area, from the window's top left: the form starts
// below the menu bar (some 26 pixels high) and puts the view at 160,10.
constexpr int kMenuBarHeight = 27;
const wxRect kVideoInWindow(160, kMenuBarHeight + 10, 640, 480);

int PictureCount(const std::string& folder)
{
    int count = 0;
    for (const std::string& name : FolderNames(folder))
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0)
            ++count;
    return count;
}

// Covers the whole screen (without a window manager the toolkit's full screen
// is a pixel larger each way).
bool IsFullScreenWindow(const Window& window) { return window.inside.Contains(Desktop::ScreenRect()); }

bool FindMainWindow(Window& found)
{
    for (const Window& window : Desktop::ProgramWindows())
        if (window.title == "Morfello" && !IsFullScreenWindow(window)) {
            found = window;
            return true;
        }
    return false;
}

bool FindFullScreenWindow(Window& found)
{
    for (const Window& window : Desktop::ProgramWindows())
        if (window.title == "Morfello" && IsFullScreenWindow(window)) {
            found = window;
            return true;
        }
    return false;
}

// A place in the main window on the screen, from its logical offset.
wxPoint InWindow(const Window& main, int x, int y)
{
    const int scale = Desktop::WindowScale();
    return main.inside.GetPosition() + wxPoint(x * scale, y * scale);
}

// The view on the screen: the main window's video area, or in full screen
// the screen's largest 4:3 part, centred.
wxRect ViewArea(const Window& main, bool fullScreen)
{
    if (fullScreen) {
        const wxSize screen = Desktop::ScreenRect().GetSize();
        const PictureArea area = FourByThreeArea(screen.x, screen.y);
        return wxRect(area.x, area.y, area.width, area.height);
    }
    const int scale = Desktop::WindowScale();
    return wxRect(InWindow(main, kVideoInWindow.x, kVideoInWindow.y),
                  wxSize(kVideoInWindow.width * scale, kVideoInWindow.height * scale));
}

// The countdown's digits stand at the left, some 400 logical pixels down the
// view (the window's lower left corner; in full screen below the help lines);
// there was the camera's colour before.
wxRect CountdownCorner(const wxRect& view)
{
    const int scale = Desktop::WindowScale();
    return wxRect(view.x + 8 * scale, view.y + 390 * scale, 90 * scale, 80 * scale);
}

bool NeedsLivePicture(const CloseCase& c)
{
    return c.fullScreen || c.state == State::Countdown || c.state == State::Freeze || c.state == State::Viewer;
}

class ProgramCloseTest : public testing::TestWithParam<CloseCase> {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        oldConfigHome_ = old ? old : "";
        configHome_ = MakeTempFolder("config");
        pictures_ = MakeTempFolder("pictures");
        setenv("XDG_CONFIG_HOME", configHome_.c_str(), 1);
        MorfelloSettings settings;
        settings.HighQuality = 0;
        settings.PictureDelay = GetParam().state == State::Countdown ? 1 : 0;
        SetFolderText(settings.SaveFolder, wxString::FromUTF8(pictures_));
        SaveSettings(settings);
        settingsFile_ = std::string(SettingsFilePath().utf8_str());
    }

    void TearDown() override { setenv("XDG_CONFIG_HOME", oldConfigHome_.c_str(), 1); }

    // Waits until the view shows the camera: the start-up picture's hold is
    // over and a picture can be taken. The picture fills the view to its
    // corners (on a scaled display too, where the view has more real pixels
    // than logical ones).
    void WaitForLivePicture(const Window& main, bool fullScreen)
    {
        const wxRect view = ViewArea(main, fullScreen);
        const int inset = 3 * Desktop::WindowScale();
        const wxPoint places[] = {wxPoint(view.x + view.width / 2, view.y + view.height / 2),
                                  wxPoint(view.x + inset, view.y + inset),
                                  wxPoint(view.GetRight() - inset, view.y + inset),
                                  wxPoint(view.x + inset, view.GetBottom() - inset),
                                  wxPoint(view.GetRight() - inset, view.GetBottom() - inset)};
        std::string missed;
        const auto showsCamera = [&] {
            for (const wxPoint& place : places)
                if (!Desktop::ColourIsNear(Desktop::ColourAt(place), kCameraColour, kColourTolerance)) {
                    missed = std::to_string(place.x) + "," + std::to_string(place.y);
                    return false;
                }
            return true;
        };
        ASSERT_TRUE(Desktop::WaitUntil(showsCamera, kLivePictureMs))
            << "the view never showed the camera at " << missed << " (centre, then its corners)";
    }

    // Takes a picture with Space and waits until its file is written.
    void TakePicture(const Window& window)
    {
        Desktop::Focus(window);
        Desktop::Keys("space");
        ASSERT_TRUE(Desktop::WaitUntil([&] { return PictureCount(pictures_) == 1; }, 10000)) << "no picture taken";
    }

    void StartCountdown(const Window& window, const wxRect& view)
    {
        const wxRect corner = CountdownCorner(view);
        ASSERT_TRUE(Desktop::AreaIsAll(corner, kCameraColour, kColourTolerance)) << "the view's corner is not clear";
        Desktop::Focus(window);
        Desktop::Keys("space");
        ASSERT_TRUE(
            Desktop::WaitUntil([&] { return !Desktop::AreaIsAll(corner, kCameraColour, kColourTolerance); }, 5000))
            << "no countdown";
    }

    // Brings the program into the case's state; a fatal failure when it could not.
    void Prepare(const CloseCase& c, Window& main)
    {
        if (NeedsLivePicture(c))
            WaitForLivePicture(main, false);
        if (HasFatalFailure())
            return;
        Window shown;
        if (c.fullScreen) {
            Desktop::Focus(main);
            Desktop::Keys("Escape");
            ASSERT_TRUE(Desktop::WaitUntil([&] { return FindFullScreenWindow(shown); }, 10000)) << "no full screen";
            WaitForLivePicture(main, true);
            if (HasFatalFailure())
                return;
        }
        const Window& keys = c.fullScreen ? shown : main;
        switch (c.state) {
        case State::Idle:
            break;
        case State::Countdown:
            StartCountdown(keys, ViewArea(main, c.fullScreen));
            break;
        case State::Freeze:
            TakePicture(keys);
            break;
        case State::AboutBox:
            Desktop::Focus(main);
            ASSERT_TRUE(Desktop::ChooseFromMenu("alt+h", "a")) << "no menu opened";
            ASSERT_TRUE(Desktop::WaitForWindow("About Morfello", shown)) << "no About box";
            break;
        case State::MessageBox:
            Desktop::Focus(main);
            ASSERT_TRUE(Desktop::ChooseFromMenu("alt+h", "k")) << "no menu opened";
            ASSERT_TRUE(Desktop::WaitForWindow("Morfello - Keyborad Shortcuts", shown)) << "no message box";
            break;
        case State::Viewer: {
            TakePicture(main);
            if (HasFatalFailure())
                return;
            // The first thumbnail of the strip, at the top left of the form:
            // it comes a moment after the picture's file (the saver tells the
            // window when it is done), and a double click before it finds
            // nothing to open.
            const wxPoint thumbnail = InWindow(main, 75, kMenuBarHeight + 60);
            ASSERT_TRUE(Desktop::WaitUntil(
                [&] { return Desktop::ColourIsNear(Desktop::ColourAt(thumbnail), kCameraColour, kColourTolerance); },
                10000))
                << "no thumbnail in the strip";
            Desktop::Click(thumbnail, true);
            ASSERT_TRUE(Desktop::WaitForWindow("Viewing picture", shown)) << "no viewer";
            break;
        }
        }
    }

    void End(const CloseCase& c, CProgramProcess& program, const Window& main)
    {
        Window fullScreen;
        switch (c.way) {
        case Way::FileExit:
            Desktop::Focus(main);
            ASSERT_TRUE(Desktop::ChooseFromMenu("alt+f", "x")) << "no menu opened";
            break;
        case Way::CloseMain:
            Desktop::CloseButton(main);
            break;
        case Way::CloseFullScreen:
            ASSERT_TRUE(FindFullScreenWindow(fullScreen));
            Desktop::CloseKey(fullScreen);
            break;
        case Way::Term:
            program.Signal(SIGTERM);
            break;
        case Way::Interrupt:
            program.Signal(SIGINT);
            break;
        }
    }

    std::string configHome_;
    std::string pictures_;
    std::string settingsFile_;
    std::string oldConfigHome_;
};

} // namespace

TEST_P(ProgramCloseTest, EndsWithStatusZeroAndTheSettingsSaved)
{
    const CloseCase& c = GetParam();
    CProgramProcess program({}, {kCamera});
    Window main;
    ASSERT_TRUE(Desktop::WaitUntil([&] { return !program.Running() || FindMainWindow(main); }, kStartMs))
        << program.Errors();
    ASSERT_TRUE(program.Running()) << program.Errors();
    const ino_t before = FileIdentity(settingsFile_);
    ASSERT_NE(before, 0u);

    Prepare(c, main);
    if (HasFatalFailure())
        return;
    const int picturesBefore = PictureCount(pictures_);
    End(c, program, main);

    // How soon a signal ends the program is measured by
    // bench/program_response.sh; here the wait only guards against a hang.
    int status = -1;
    ASSERT_TRUE(program.WaitForExit(kEndMs, status)) << "still running; stderr: " << program.Errors();
    EXPECT_EQ(status, 0) << program.Errors();
    EXPECT_EQ(program.Errors(), "");
    // Saving writes a new file and renames it over the old one.
    EXPECT_NE(FileIdentity(settingsFile_), before) << "settings not written at the end";
    // A countdown cut short by the end takes no picture afterwards.
    EXPECT_EQ(PictureCount(pictures_), picturesBefore);
    EXPECT_TRUE(Desktop::ProgramWindows().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramCloseTest, testing::ValuesIn(kCases), CaseName());

// The program as a process: its command line without a display, one program
// at a time, the signals that end it, and a short session on the desktop.
#include "desktop_session.h"

#include "app/build_config.h"
#include "app/single_instance.h"
#include "base/settings_store.h"
#include "support/program_process.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    const char* output;      // expected on standard output ("" for nothing)
    const char* errorStart;  // expected start of standard error ("" for nothing)
};

void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

const CommandLineCase kCommandLines[] = {
    {"Help", {"--help"}, 0, "Usage: morfello [--help] [--version] [--verbose]\n", ""},
    {"ShortHelp", {"-h"}, 0, "Usage: morfello [--help] [--version] [--verbose]\n", ""},
    {"Version", {"--version"}, 0, "Morfello 1.4\n", ""},
    {"VerboseWithVersion", {"--verbose", "--version"}, 0, "Morfello 1.4\n", ""},
    {"UnknownOption", {"--fullscreen"}, 2, "", "morfello: unknown argument '--fullscreen'"},
    {"PlainArgument", {"picture.jpg"}, 2, "", "morfello: unknown argument 'picture.jpg'"},
    {"TwoOptions", {"--help", "--version"}, 2, "", "morfello: one option at a time"},
    {"VerboseWithUnknown", {"--verbose", "--fullscreen"}, 2, "", "morfello: unknown argument '--fullscreen'"},
};

// The trace a user sends us with a problem report, on standard error: which
// switch opens which part of it.
struct TraceCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    bool cameraTrace;  // the camera code's GStreamer category
    bool programTrace; // the toolkit's log of the rest
};

void PrintTo(const TraceCase& c, std::ostream* out) { *out << c.name; }

const TraceCase kTraceCases[] = {
    {"Quiet", {}, {}, false, false},
    {"VerboseOption", {"--verbose"}, {}, true, true},
    {"DebugVariable", {}, {"MORFELLO_DEBUG=1"}, true, true},
    {"GStreamerCategory", {}, {"GST_DEBUG=morfello-capture:4"}, true, false},
};


// The program's main windows on the test display (X window ids).
std::vector<std::string> ProgramWindows(bool visibleOnly)
{
    std::string command = "xdotool search ";
    if (visibleOnly)
        command += "--onlyvisible ";
    command += "--classname '^io\\.github\\.morfello\\.Morfello$' 2>/dev/null";
    std::vector<std::string> ids;
    std::string line;
    for (char c : Desktop::Run(command)) {
        if (c == '\n') {
            if (!line.empty())
                ids.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return ids;
}

using Desktop::WaitUntil;

bool WindowManagerRuns()
{
    return Desktop::Run("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") != std::string::npos;
}

// No camera at all: these tests are about the process, not the picture.
const std::vector<std::string> kNoCameras = {"MORFELLO_FAKE_CAMERAS="};

class ProgramProcessTest : public testing::Test {
protected:
    // Starts the program and waits until its main window is on the screen.
    std::unique_ptr<CProgramProcess> StartShown()
    {
        auto program = std::make_unique<CProgramProcess>(std::vector<std::string>{}, kNoCameras);
        EXPECT_TRUE(WaitUntil([&] { return !program->Running() || !ProgramWindows(true).empty(); }, 60000))
            << program->Errors();
        EXPECT_TRUE(program->Running()) << program->Errors();
        return program;
    }
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

class TraceTest : public ProgramProcessTest, public testing::WithParamInterface<TraceCase> {};

} // namespace

TEST_P(CommandLineTest, AnswersWithoutADisplay)
{
    const CommandLineCase& c = GetParam();
    CProgramProcess program(c.arguments, {"DISPLAY", "WAYLAND_DISPLAY"});
    int status = -1;
    ASSERT_TRUE(program.WaitForExit(30000, status));
    EXPECT_EQ(status, c.status) << program.Errors();
    EXPECT_EQ(program.Output().rfind(c.output, 0), 0u) << program.Output();
    if (c.output[0] == '\0') {
        EXPECT_EQ(program.Output(), "");
    }
    const std::string errors = program.Errors();
    if (c.errorStart[0] == '\0') {
        EXPECT_EQ(errors, "");
    } else {
        EXPECT_EQ(errors.rfind(c.errorStart, 0), 0u) << errors;
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, testing::ValuesIn(kCommandLines),
                         [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

// A camera that streams a while and then fails: with the switch the
// trace says which camera was chosen, the format it settled on, and the
// failure with the reason and debug text its chain gave; without it the
// terminal stays empty.
TEST_P(TraceTest, TellsTheCameraItsFormatAndItsFailureOnlyWhenAskedTo)
{
    const TraceCase& c = GetParam();
    // Whatever the test's own environment says, only the case's switch is on.
    std::vector<std::string> environment = {"MORFELLO_DEBUG", "GST_DEBUG",
                                            "MORFELLO_FAKE_CAMERAS=name=Trace Cam,formats=YUY2@320x240,"
                                            "pattern=snow,error-after=40"};
    environment.insert(environment.end(), c.environment.begin(), c.environment.end());
    CProgramProcess program(c.arguments, environment);

    // The failure is told in a message box over the main window.
    const auto messageShown = [] {
        int shown = 0;
        for (const Desktop::Window& window : Desktop::ProgramWindows())
            shown += window.title == "Morfello" ? 1 : 0;
        return shown >= 2;
    };
    ASSERT_TRUE(WaitUntil([&] { return !program.Running() || messageShown(); }, 60000)) << program.Errors();
    ASSERT_TRUE(program.Running()) << program.Errors();
    program.Signal(SIGTERM);
    int status = -1;
    ASSERT_TRUE(program.WaitForExit(30000, status));
    EXPECT_EQ(status, 0) << program.Errors();

    const std::string errors = program.Errors();
    struct Line {
        std::string text;
        bool expected;
    };
    const std::string version = BuildConfig::kVersionText;
    const Line lines[] = {
        {"morfello-capture", c.cameraTrace},
        {"Camera chosen: 'Trace Cam' (device /dev/fake-video", c.cameraTrace},
        {"format negotiated: 320x240 YUY2 at 30/1 frames a second", c.cameraTrace},
        // The reason, with the debug text of the error on the chain's bus
        // (which names the element that posted it by its place in the chain).
        {"Camera failure: stopped (Failed after iterations as requested.", c.cameraTrace},
        {"/GstPipeline:capture/FakeCameraBin:Capture Source/", c.cameraTrace},
        {"Save folder", c.programTrace},
        {"Message shown (Morfello): Trace Cam stopped sending pictures.", c.programTrace},
        {version + " starts", c.programTrace},
        {version + " ends", c.programTrace},
    };
    for (const Line& line : lines)
        EXPECT_EQ(errors.find(line.text) != std::string::npos, line.expected) << line.text << " in:\n" << errors;
    if (!c.cameraTrace && !c.programTrace) {
        EXPECT_EQ(errors, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, TraceTest, testing::ValuesIn(kTraceCases),
                         [](const testing::TestParamInfo<TraceCase>& info) { return info.param.name; });

TEST_F(ProgramProcessTest, SecondStartBringsTheRunningWindowToTheFrontAndEnds)
{
    const auto first = StartShown();
    ASSERT_TRUE(first->Running());
    const std::vector<std::string> windows = ProgramWindows(true);
    ASSERT_EQ(windows.size(), 1u);

    // Under a window manager the window can be put out of sight first; the
    // second start must bring it back.
    const bool minimised = WindowManagerRuns();
    if (minimised) {
        Desktop::Run("xdotool windowminimize " + windows[0]);
        ASSERT_TRUE(WaitUntil([] { return ProgramWindows(true).empty(); }, 5000));
    }

    CProgramProcess second({}, kNoCameras);
    int status = -1;
    ASSERT_TRUE(second.WaitForExit(30000, status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(second.Errors(), "");
    EXPECT_TRUE(first->Running());
    EXPECT_EQ(ProgramWindows(false).size(), 1u) << "the second start made no window of its own";
    if (minimised) {
        EXPECT_TRUE(WaitUntil([] { return ProgramWindows(true).size() == 1; }, 5000)) << "brought back to the screen";
    }

    first->Signal(SIGTERM);
    ASSERT_TRUE(first->WaitForExit(30000, status));
    EXPECT_EQ(status, 0);
}

// A second start that only hands over still writes its trace on standard
// error, and ends (a message gathered for a log window would hold it up).
TEST_F(ProgramProcessTest, VerboseSecondStartTracesTheHandOverAndEnds)
{
    const auto first = StartShown();
    ASSERT_TRUE(first->Running());
    CProgramProcess second({"--verbose"}, kNoCameras);
    int status = -1;
    ASSERT_TRUE(second.WaitForExit(30000, status)) << second.Errors();
    EXPECT_EQ(status, 0);
    EXPECT_NE(second.Errors().find(std::string(BuildConfig::kVersionText) + " already runs"), std::string::npos)
        << second.Errors();
    first->Signal(SIGTERM);
    ASSERT_TRUE(first->WaitForExit(30000, status));
    EXPECT_EQ(status, 0);
}

TEST_F(ProgramProcessTest, ASocketLeftByAKilledProgramDoesNotStopTheNextStart)
{
    {
        const auto killed = StartShown();
        killed->Signal(SIGKILL);
        int status = -1;
        ASSERT_TRUE(killed->WaitForExit(10000, status));
    }
    const std::string socket = CSingleInstance::SocketPathFor(std::string(SettingsFilePath().utf8_str()));
    struct stat info {};
    ASSERT_EQ(stat(socket.c_str(), &info), 0) << "the killed program left its socket";

    const auto next = StartShown();
    EXPECT_TRUE(next->Running());
    next->Signal(SIGTERM);
    int status = -1;
    ASSERT_TRUE(next->WaitForExit(30000, status));
    EXPECT_EQ(status, 0);
}

class QuitSignalTest : public ProgramProcessTest, public testing::WithParamInterface<int> {};

TEST_P(QuitSignalTest, EndsTheProgramWithItsSettingsSaved)
{
    const auto program = StartShown();
    const std::string settings = std::string(SettingsFilePath().utf8_str());
    ASSERT_TRUE(WaitUntil([&] { return FileIdentity(settings) != 0; }, 10000)) << "the first run stores the folder";
    const ino_t before = FileIdentity(settings);

    const auto sent = std::chrono::steady_clock::now();
    program->Signal(GetParam());
    int status = -1;
    ASSERT_TRUE(program->WaitForExit(30000, status));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
    RecordProperty("milliseconds_to_exit", static_cast<int>(took.count()));
    EXPECT_EQ(status, 0) << program->Errors();
    // Saving writes a new file and renames it over the old one.
    EXPECT_NE(FileIdentity(settings), before) << "settings written at the end";
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "Term" : "Interrupt");
                         });

// A few minutes of ordinary use, in short: the window opens wholly on the
// screen, centred; effects, the help, the About box and full screen come and
// go; File > Exit ends it. Nothing of it reaches the terminal (the toolkit's
// warnings and criticals included).
TEST_F(ProgramProcessTest, ADesktopSessionWritesNothingOnTheTerminal)
{
    CProgramProcess program({}, {"MORFELLO_FAKE_CAMERAS=name=Desk Cam,formats=YUY2@320x240"});
    Desktop::Window main;
    ASSERT_TRUE(WaitUntil([&] { return !program.Running() || Desktop::FindWindow("Morfello", main); }, 60000))
        << program.Errors();
    ASSERT_TRUE(program.Running()) << program.Errors();

    const wxRect screen = Desktop::ScreenRect();
    EXPECT_TRUE(screen.Contains(main.outer)) << main.outer.x << "," << main.outer.y;
    // Centred with the window manager's frame (its title bar above all), if
    // there is one.
    EXPECT_NEAR(main.outer.x + main.outer.width / 2.0, screen.width / 2.0, 1.0);
    EXPECT_NEAR(main.outer.y + main.outer.height / 2.0, screen.height / 2.0, 1.0);

    Desktop::Window shown;
    Desktop::Focus(main);
    Desktop::Keys("Right Right Left");
    ASSERT_TRUE(Desktop::ChooseFromMenu("alt+h", "c")) << "no menu opened";
    ASSERT_TRUE(Desktop::WaitForWindow("Morfello Help", shown)) << "no help";
    Desktop::CloseKey(shown);
    EXPECT_TRUE(WaitUntil([&] { return !Desktop::FindWindow("Morfello Help", shown); }, 5000)) << "help still open";

    Desktop::Focus(main);
    ASSERT_TRUE(Desktop::ChooseFromMenu("alt+h", "a")) << "no menu opened";
    ASSERT_TRUE(Desktop::WaitForWindow("About Morfello", shown)) << "no About box";
    Desktop::Keys("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !Desktop::FindWindow("About Morfello", shown); }, 5000)) << "About still open";

    const auto fullScreenShown = [&] {
        for (const Desktop::Window& window : Desktop::ProgramWindows())
            if (window.inside.Contains(screen))
                return true;
        return false;
    };
    Desktop::Focus(main);
    Desktop::Keys("Escape");
    EXPECT_TRUE(WaitUntil(fullScreenShown, 10000)) << "no full screen";
    Desktop::Keys("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !fullScreenShown(); }, 10000)) << "full screen stayed";

    Desktop::Focus(main);
    ASSERT_TRUE(Desktop::ChooseFromMenu("alt+f", "x")) << "no menu opened";
    int status = -1;
    ASSERT_TRUE(program.WaitForExit(15000, status)) << program.Errors();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(program.Errors(), "");
}

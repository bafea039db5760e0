// No recording is lost when the program ends without being asked to: the
// terminal that started it closes (SIGHUP) or its display goes away (a
// logout) while it records, and the file is finished and named and the
// settings written as when the program closes; a program killed while it records leaves a part file that
// the next start mends and puts in the strip. The real program runs as its
// own process on a display of its own (which the test can take away), with
// a fake camera and microphone; R is typed there through xdotool.
#include "main_window_fixture.h"

#include "app/main_form_view.h"
#include "app/recording_control.h"
#include "controls/no_scroll_list_ctrl.h"
#include "fakes/fake_microphones.h"
#include "pictures/saved_picture_strip.h"
#include "recording/recording_file.h"
#include "recording/webm_clusters.h"
#include "support/case_name.h"
#include "support/media_check.h"
#include "support/program_process.h"
#include "support/spare_display.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kCameraLook = "color=3060c0";
constexpr const char* kMicrophone = "name=Desk Microphone,default=1";
// The trace's line once the camera delivers (the program runs with --verbose).
constexpr const char* kCameraRunning = "Camera running";
// The toolkit ends a program whose display went away with this status.
constexpr int kDisplayLostStatus = 1;
constexpr int kProgramStartMs = 60000;
// Finishing a recording waits for its encoder, which a busy machine holds up.
constexpr int kRecordingEndMs = 60000;

std::string PartName(const std::string& folder)
{
    for (const std::string& name : FolderNames(folder)) {
        std::uint32_t seconds = 0;
        if (ParseRecordingPartName(name, seconds))
            return name;
    }
    return std::string();
}

// "<seconds>.webm" for ".<seconds>.webm.part".
std::string FinishedName(const std::string& partName)
{
    std::uint32_t seconds = 0;
    return ParseRecordingPartName(partName, seconds) ? std::to_string(seconds) + ".webm" : std::string();
}

// At least one stretch of pictures and sound is in the part file on the disk.
bool HoldsACompleteCluster(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool holds = CompleteClustersEnd(fd) > 0;
    close(fd);
    return holds;
}

class RecordingHangUpTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        videos_ = MakeTempFolder("videos");
        setenv("XDG_VIDEOS_DIR", videos_.c_str(), 1);
        SetFakeMicrophones(kMicrophone);
        StoreSettings();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        unsetenv("XDG_VIDEOS_DIR");
        SetFakeMicrophones("");
    }

    // Starts the program on display and a recording in it, and waits until
    // the recording's part file holds some of it; the part file's name.
    std::string StartRecording(CSpareDisplay& display, CProgramProcess& program)
    {
        const auto running = [&] { return !program.Running() || program.Errors().find(kCameraRunning) != std::string::npos; };
        EXPECT_TRUE(WaitFor(running, kProgramStartMs)) << "the camera never ran";
        EXPECT_TRUE(program.Running()) << program.Errors();
        std::string window;
        const auto shown = [&] {
            window = display.Run("xdotool search --onlyvisible --name '^Morfello$' 2>/dev/null | head -n 1");
            return !window.empty() || !program.Running();
        };
        EXPECT_TRUE(WaitFor(shown, kProgramStartMs)) << "no main window";
        if (window.empty())
            return std::string();
        window.pop_back(); // the line's end
        display.Run("xdotool windowfocus --sync " + window + " key r");
        std::string part;
        EXPECT_TRUE(WaitFor([&] { return !(part = PartName(videos_)).empty() || !program.Running(); }, kProgramStartMs))
            << "R started no recording";
        if (part.empty())
            return part;
        EXPECT_TRUE(WaitFor([&] { return HoldsACompleteCluster(videos_ + "/" + part) || !program.Running(); }, kProgramStartMs))
            << "nothing recorded";
        EXPECT_TRUE(program.Running()) << program.Errors();
        return part;
    }

    std::vector<std::string> EnvironmentFor(const CSpareDisplay& display) const
    {
        return {"DISPLAY=" + display.Name(), "MORFELLO_FAKE_CAMERAS=" + FakeCamera("Desk Cam", "YUY2@320x240", kCameraLook)};
    }

    std::string videos_;
};

enum class HangUp { TerminalClosed, DisplayGone };

struct HangUpCase {
    const char* name;
    HangUp way;
    int status;
};
void PrintTo(const HangUpCase& c, std::ostream* out) { *out << c.name; }

class RecordingHangUpCaseTest : public RecordingHangUpTest, public testing::WithParamInterface<HangUpCase> {};

TEST_P(RecordingHangUpCaseTest, RecordingIsFinishedAndNamed)
{
    const HangUpCase& c = GetParam();
    CSpareDisplay display;
    ASSERT_FALSE(display.Name().empty()) << display.Error();
    CProgramProcess program({"--verbose"}, EnvironmentFor(display));
    const std::string part = StartRecording(display, program);
    ASSERT_FALSE(part.empty());
    if (HasFailure())
        return;
    const std::string settings = std::string(SettingsFilePath().utf8_str());
    const ino_t settingsBefore = FileIdentity(settings);

    if (c.way == HangUp::TerminalClosed)
        program.Signal(SIGHUP);
    else
        display.End();
    int status = -1;
    ASSERT_TRUE(program.WaitForExit(HangGuardMs(kRecordingEndMs), status)) << "still running";
    EXPECT_EQ(status, c.status) << program.Errors();
    // Saving writes a new file and renames it over the old one.
    EXPECT_NE(FileIdentity(settings), settingsBefore) << "settings not written at the end";
    const std::string name = FinishedName(part);
    ASSERT_EQ(FolderNames(videos_), std::vector<std::string>{name}) << "the part file was not finished";
    ExpectPlayableRecording(videos_ + "/" + name, true, 0.3);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordingHangUpCaseTest,
                         testing::Values(HangUpCase{"TerminalClosed", HangUp::TerminalClosed, 0},
                                         HangUpCase{"DisplayGone", HangUp::DisplayGone, kDisplayLostStatus}),
                         CaseName());

// A program killed while it records (as a crash or a power cut ends it)
// leaves its part file; the next start mends it into a playable file under
// the recording's own name, in the strip, and removes a part file with
// nothing playable in it.
TEST_F(RecordingHangUpTest, KilledProgramsRecordingJoinsTheStripAtTheNextStart)
{
    std::string part;
    {
        CSpareDisplay display;
        ASSERT_FALSE(display.Name().empty()) << display.Error();
        CProgramProcess program({"--verbose"}, EnvironmentFor(display));
        part = StartRecording(display, program);
        ASSERT_FALSE(part.empty());
        if (HasFailure())
            return;
        program.Signal(SIGKILL);
        int status = -1;
        ASSERT_TRUE(program.WaitForExit(HangGuardMs(kRecordingEndMs), status));
    }
    ASSERT_EQ(FolderNames(videos_), std::vector<std::string>{part});
    const std::string unplayable = ".1600000000.webm.part";
    std::ofstream(videos_ + "/" + unplayable) << "cut off before its first picture";

    ASSERT_TRUE(Open(FakeCamera("Desk Cam", "YUY2@320x240", kCameraLook)));
    ASSERT_TRUE(WaitFor([this] { return !Frame().Recording()->IsRecovering(); }, kRecordingEndMs));
    const std::string name = FinishedName(part);
    EXPECT_EQ(FolderNames(videos_), std::vector<std::string>{name});
    CSavedPictureStrip& strip = *Form().Strip();
    ASSERT_EQ(strip.GetCount(), 1);
    EXPECT_TRUE(strip.IsRecording(0));
    EXPECT_EQ(Form().PictureStrip()->GetItemText(0).utf8_string(), name);
    ExpectPlayableRecording(videos_ + "/" + name, true, 0.3);
}

} // namespace

// Recording video from the main window: R (or the File menu) starts and
// stops it while pictures, effects and zoom go on; the recording ends
// properly when the program closes, when the camera fails and when the
// videos folder fills up; each file plays to its end, and the strip holds it
// among the pictures and opens it in the desktop's video player.
#include "main_window_fixture.h"

#include "app/app_constants.h"
#include "app/main_form_view.h"
#include "controls/no_scroll_list_ctrl.h"
#include "fake_desktop_opener.h"
#include "fakes/fake_microphones.h"
#include "pictures/saved_picture_strip.h"
#include "recording/recording_constants.h"
#include "support/media_check.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace AppConst;

namespace {

class RecordingTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        videos_ = MakeTempFolder("videos");
        setenv("XDG_VIDEOS_DIR", videos_.c_str(), 1);
        SetFakeMicrophones("name=Desk Microphone,default=1");
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        if (mounted_)
            umount2(videos_.c_str(), MNT_DETACH);
        unsetenv("XDG_VIDEOS_DIR");
        SetFakeMicrophones("");
    }

    void OpenLive(const std::string& cameras = PortraitCamera())
    {
        StoreSettings();
        ASSERT_TRUE(Open(cameras));
        GoLive();
    }

    std::string RecordLabel()
    {
        Frame().GetMenuBar()->UpdateMenus();
        return Frame().GetMenuBar()->FindItem(kCmdRecordVideo)->GetItemLabel().utf8_string();
    }

    // On a busy machine the encoder can be seconds behind, and finishing
    // the file waits for it. A hang guard only.
    bool WaitForFinished()
    {
        return WaitFor([this] { return !Frame().IsRecording() && !Frame().IsRecordingEnding(); }, 60000);
    }

    std::vector<std::string> Videos() const { return FolderNames(videos_); }

    std::string videos_;
    bool mounted_ = false;
};

TEST_F(RecordingTest, RKeyRecordsWhilePicturesAndEffectsGoOnAndTheStripOpensTheFile)
{
    OpenLive();
    EXPECT_EQ(RecordLabel(), "Record &Video\tR");
    PressKey('r');
    ASSERT_TRUE(WaitFor([this] { return Frame().IsRecording(); }, 2000));
    EXPECT_EQ(RecordLabel(), "Stop &Recording\tR");
    EXPECT_TRUE(Frame().View().IsRecordingMarkShown());

    // The program is not held up meanwhile.
    PumpEvents(500);
    Command(kCmdNextEffect);
    EXPECT_EQ(Frame().View().GetEffect(), 1);
    Command(kCmdZoomBoost);
    Command(kCmdPhoto);
    EXPECT_TRUE(WaitFor([this] { return Form().Strip()->GetCount() == 1; }, 2000));
    PumpEvents(1500);
    EXPECT_TRUE(Frame().IsRecording());

    PressKey('r');
    ASSERT_TRUE(WaitForFinished());
    EXPECT_FALSE(Frame().View().IsRecordingMarkShown());
    EXPECT_EQ(RecordLabel(), "Record &Video\tR");
    const std::vector<std::string> names = Videos();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(messages_.messages.empty());
    ExpectPlayableRecording(videos_ + "/" + names[0], true, 1.5);

    // In the strip after the picture, in its place; the viewer sees only the picture.
    CSavedPictureStrip& strip = *Form().Strip();
    ASSERT_EQ(strip.GetCount(), 2);
    EXPECT_FALSE(strip.IsRecording(0));
    EXPECT_TRUE(strip.IsRecording(1));
    EXPECT_EQ(Form().PictureStrip()->GetItemText(1).utf8_string(), names[0]);
    EXPECT_EQ(strip.Names().GetItemCount(), 1);
    EXPECT_NE(strip.Names().GetItemText(0), names[0]);

    // A double click opens it with the desktop: the path as xdg-open's one argument.
    CFakeDesktopOpener opener;
    ClickAt(Form().PictureStrip(), Form().PictureStrip()->GetItemPosition(1) + wxPoint(64, 48), true);
    ASSERT_TRUE(opener.WaitForCalls(1));
    EXPECT_EQ(opener.LastCall(), std::vector<std::string>{videos_ + "/" + names[0]});
}

// Closing in full screen: the file is finished, and its last pictures hold
// what the full-screen view showed (the camera's one colour all over): the
// view's 4:3 picture on the test display's 5:4 screen, without the black
// above and below it.
TEST_F(RecordingTest, ClosingTheProgramFinishesTheRecording)
{
    OpenLive(FakeCamera("Desk Cam", "YUY2@320x240", "color=3060c0"));
    Command(kCmdRecordVideo);
    ASSERT_TRUE(Frame().IsRecording());
    Command(kCmdFullScreen);
    PumpEvents(1500);
    Close();
    const std::vector<std::string> names = Videos();
    ASSERT_EQ(names.size(), 1u) << "no part file left behind";
    EXPECT_TRUE(messages_.messages.empty());
    ExpectPlayableRecording(videos_ + "/" + names[0], true, 1.0);
    const GreyPicture last = DecodeToEnd(videos_ + "/" + names[0]).lastPicture;
    ASSERT_FALSE(last.IsEmpty());
    const int middle = last.At(last.width / 2, last.height / 2);
    for (int y = 0; y < last.height; y += 40)
        for (const int x : {0, 1, last.width - 2, last.width - 1})
            EXPECT_NEAR(last.At(x, y), middle, 12) << "at " << x << "," << y;
    for (int x = 0; x < last.width; x += 40)
        for (const int y : {0, 1, last.height - 2, last.height - 1})
            EXPECT_NEAR(last.At(x, y), middle, 12) << "at " << x << "," << y;
}

// The start-up picture is not the camera's: R over it waits for it to go,
// and the file starts on the camera's picture (one colour all over, where
// the start-up picture is artwork).
TEST_F(RecordingTest, RDuringTheStartUpPictureRecordsFromItsEnd)
{
    StoreSettings();
    ASSERT_TRUE(Open(FakeCamera("Desk Cam", "YUY2@320x240", "color=3060c0")));
    ASSERT_TRUE(WaitFor([this] { return Frame().IsCameraLive(); }, 5000));
    PressKey('r');
    PumpEvents(500);
    EXPECT_FALSE(Frame().IsRecording()) << "recording the start-up picture";
    EXPECT_TRUE(Videos().empty());

    GoLive(); // the start-up picture's time is up
    ASSERT_TRUE(WaitFor([this] { return Frame().IsRecording(); }, 5000));
    PumpEvents(1000);
    PressKey('r');
    ASSERT_TRUE(WaitForFinished());
    const std::vector<std::string> names = Videos();
    ASSERT_EQ(names.size(), 1u);
    const GreyPicture first = DecodeToEnd(videos_ + "/" + names[0]).firstPicture;
    ASSERT_FALSE(first.IsEmpty());
    const int middle = first.At(first.width / 2, first.height / 2);
    for (int y = 0; y < first.height; y += 16)
        for (int x = 0; x < first.width; x += 16)
            ASSERT_NEAR(first.At(x, y), middle, 12) << "not the camera's picture at " << x << "," << y;
}

// As Photo takes no picture without a live camera, R records nothing.
TEST_F(RecordingTest, NoCameraNoRecording)
{
    StoreSettings();
    ASSERT_TRUE(Open(""));
    PumpEvents(300);
    EXPECT_FALSE(MenuEnabled(kCmdRecordVideo));
    PressKey('r');
    Command(kCmdRecordVideo);
    PumpEvents(500);
    EXPECT_FALSE(Frame().IsRecording());
    EXPECT_FALSE(Frame().View().IsRecordingMarkShown());
    EXPECT_TRUE(Videos().empty());
}

TEST_F(RecordingTest, FailingCameraEndsTheRecordingPlayableAndSaysSoOnce)
{
    OpenLive(FakeCamera("Failing Cam", "YUY2@320x240 YUY2@640x480", "pattern=snow"));
    SetFakeMicrophones("");
    Command(kCmdRecordVideo);
    ASSERT_TRUE(Frame().IsRecording());
    // Some seconds of pictures, then the camera breaks down.
    const int sentBefore = FakeCameraFramesSent();
    ASSERT_TRUE(WaitFor([&] { return FakeCameraFramesSent() >= sentBefore + 60; }, 10000));
    FailFakeCameraStreams();
    ASSERT_TRUE(WaitForFinished());
    PumpEvents(500);
    // One message: which camera stopped and why, and that the recording was kept.
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{std::string("Failing Cam stopped sending pictures.\n\n") +
                                                          RecordingConst::kMsgCameraFailed});
    const std::vector<std::string> names = Videos();
    ASSERT_EQ(names.size(), 1u);
    ExpectPlayableRecording(videos_ + "/" + names[0], false, 0.5);
    EXPECT_TRUE(Form().Strip()->IsRecording(0));
    EXPECT_FALSE(Frame().IsCameraLive());
    EXPECT_FALSE(Frame().IsRecording());
}

TEST_F(RecordingTest, FullVideosFolderEndsTheRecordingPlayableAndSaysSoOnce)
{
    const std::string options = "size=" + std::to_string(RecordingConst::kFreeSpaceReserveBytes / 1024 + 160) + "k";
    if (mount("tmpfs", videos_.c_str(), "tmpfs", 0, options.c_str()) != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    mounted_ = true;
    OpenLive();
    Command(kCmdRecordVideo);
    ASSERT_TRUE(Frame().IsRecording());
    ASSERT_TRUE(WaitForFinished());
    PumpEvents(300);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{RecordingConst::kMsgDiskFull});
    const std::vector<std::string> names = Videos();
    ASSERT_EQ(names.size(), 1u);
    ExpectPlayableRecording(videos_ + "/" + names[0], true, 0.2);
    EXPECT_EQ(Form().Strip()->GetCount(), 1);
}

} // namespace

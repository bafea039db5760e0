// The video recorder on its own, fed pictures as the view would feed them:
// the finished file is checked by GStreamer's discoverer and decoded to its
// end, with and without a microphone, at the window's size and at a full
// screen's, and when the disk fills up or the writing fails.
#include "recording/recording_constants.h"
#include "recording/video_recorder.h"

#include "fakes/fake_microphones.h"
#include "fakes/message_recorder.h"
#include "support/case_name.h"
#include "support/file_size_limit.h"
#include "support/media_check.h"
#include "support/test_environment.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

using namespace RecordingConst;

namespace {

constexpr int kEndHangGuardMs = 60000;

class VideoRecorderTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = MakeTempFolder("videos");
        SetFakeMicrophones("");
    }
    void TearDown() override { SetFakeMicrophones(""); }

    void MakeRecorder()
    {
        recorder_ = std::make_unique<CVideoRecorder>([this](const RecordingResult& result) {
            result_ = result;
            ++ends_;
        });
    }

    // Feeds pictures of width x height every 40 ms (a render tick) for
    // milliseconds, and on until it took leastPictures (the recorder takes
    // none while its encoder is behind, which on a busy machine can be for
    // seconds), or until the recorder
    // stops by itself; returns how many it took. Flat pictures (each a
    // different grey) make a file of a few kilobytes a second; noisy ones
    // make it grow at the encoder's full bit rate, as a busy camera picture does.
    enum class Picture { Flat, Noisy };
    // Watch::HeldBack feeds without turning the event loop, so the
    // recorder's watch never looks meanwhile (a user-interface thread held
    // up by a busy machine).
    enum class Watch { Runs, HeldBack };
    int Feed(int milliseconds, int width, int height, Picture kind = Picture::Flat, int leastPictures = 0,
             Watch watch = Watch::Runs)
    {
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::milliseconds(milliseconds);
        const auto giveUp = start + std::chrono::milliseconds(kEndHangGuardMs);
        int taken = 0;
        std::uint32_t noise = 2463534242u;
        while (recorder_->IsRecording()) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= giveUp || (now >= end && taken >= leastPictures))
                break;
            if (std::uint8_t* pixels = recorder_->ViewFrameBuffer(width, height)) {
                const std::size_t bytes = CPicture::RowBytesFor(width, 3) * height;
                if (kind == Picture::Flat) {
                    std::memset(pixels, (taken * 7) & 0xff, bytes);
                } else {
                    for (std::size_t i = 0; i < bytes; ++i) {
                        noise ^= noise << 13;
                        noise ^= noise >> 17;
                        noise ^= noise << 5;
                        pixels[i] = static_cast<std::uint8_t>(noise);
                    }
                }
                recorder_->ViewFrameRead();
                ++taken;
            }
            if (watch == Watch::Runs)
                PumpEvents(40);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        return taken;
    }

    // On a machine kept busy by other work the encoder finishes a second of
    // video only when the machine lets it, which can take seconds. The
    // wait is a hang guard, not a measure of speed.
    bool WaitForEnd()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndHangGuardMs);
        while (!result_ && std::chrono::steady_clock::now() < end)
            PumpEvents(20);
        return result_.has_value();
    }

    std::string folder_;
    std::optional<RecordingResult> result_;
    // How often the end was told.
    int ends_ = 0;
    // Last: a recorder destroyed while still recording finishes its file and
    // tells its end into the two above, which must still be there.
    std::unique_ptr<CVideoRecorder> recorder_;
};

struct RecordCase {
    const char* name;
    bool microphone;
    int width, height;
};
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

class VideoRecorderCaseTest : public VideoRecorderTest, public testing::WithParamInterface<RecordCase> {};

TEST_P(VideoRecorderCaseTest, StoppedRecordingIsCompleteWebmUnderItsSecondsName)
{
    const RecordCase& c = GetParam();
    if (c.microphone)
        SetFakeMicrophones("name=Other Microphone,freq=220;name=Desk Microphone,default=1");
    MakeRecorder();
    std::string message;
    ASSERT_TRUE(recorder_->Start(folder_, 1234567890u, message)) << message;
    EXPECT_EQ(recorder_->HasSound(), c.microphone);
    // While it runs, only the hidden part file is there.
    EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{".1234567890.webm.part"});
    EXPECT_GT(Feed(2000, c.width, c.height, Picture::Flat, 11), 10);
    recorder_->Stop();
    ASSERT_TRUE(WaitForEnd());

    EXPECT_EQ(result_->path, folder_ + "/1234567890.webm");
    EXPECT_EQ(result_->label, "1234567890.webm");
    EXPECT_EQ(result_->message, "");
    EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"1234567890.webm"});
    EXPECT_EQ(result_->firstFrame.Width(), c.width);
    EXPECT_EQ(result_->firstFrame.Height(), c.height);
    ExpectPlayableRecording(result_->path, c.microphone, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoRecorderCaseTest,
                         testing::Values(RecordCase{"WindowWithSound", true, 640, 480},
                                         RecordCase{"WindowWithoutMicrophone", false, 640, 480},
                                         RecordCase{"FullScreenWithSound", true, 1280, 1024},
                                         RecordCase{"OddWidthFullScreen", false, 1366, 768}),
                         CaseName());

// What the view shows goes into the file upright (the view hands its picture
// over bottom row first, as OpenGL reads it back), its middle 4:3 part
// filling the file's picture: a window's picture whole, a full screen of
// other proportions cut at the top and bottom or at the sides, never padded
// with bars. The view's picture is black outside that part, and inside it
// white in the top-left quarter and grey elsewhere.
struct ShapeCase {
    const char* name;
    int width, height;
    // The part the file must hold, from the view's top left.
    int keptX, keptY, keptWidth, keptHeight;
};
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class ViewShapeTest : public VideoRecorderTest, public testing::WithParamInterface<ShapeCase> {
protected:
    void Paint(std::uint8_t* pixels) const
    {
        const ShapeCase& c = GetParam();
        const std::size_t rowBytes = CPicture::RowBytesFor(c.width, 3);
        for (int y = 0; y < c.height; ++y) {
            std::uint8_t* line = pixels + rowBytes * static_cast<std::size_t>(c.height - 1 - y);
            for (int x = 0; x < c.width; ++x) {
                const int inX = x - c.keptX;
                const int inY = y - c.keptY;
                std::uint8_t level = 0;
                if (inX >= 0 && inX < c.keptWidth && inY >= 0 && inY < c.keptHeight)
                    level = inX < c.keptWidth / 2 && inY < c.keptHeight / 2 ? 255 : 128;
                std::memset(line + static_cast<std::size_t>(x) * 3, level, 3);
            }
        }
    }
};

TEST_P(ViewShapeTest, FileHoldsTheMiddleFourByThreeUpright)
{
    const ShapeCase& c = GetParam();
    MakeRecorder();
    std::string message;
    ASSERT_TRUE(recorder_->Start(folder_, 11u, message)) << message;
    int taken = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
    while (recorder_->IsRecording() && (std::chrono::steady_clock::now() < end || taken == 0)) {
        if (std::uint8_t* pixels = recorder_->ViewFrameBuffer(c.width, c.height)) {
            Paint(pixels);
            recorder_->ViewFrameRead();
            ++taken;
        }
        PumpEvents(40);
    }
    recorder_->Stop();
    ASSERT_TRUE(WaitForEnd());
    const GreyPicture picture = DecodeToEnd(result_->path).firstPicture;
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    // Studio-range levels: white 235, the grey 126, black 16.
    const auto isWhite = [](int level) { return level > 200; };
    const auto isGrey = [](int level) { return level > 96 && level < 160; };
    EXPECT_PRED1(isWhite, picture.At(kWidth / 4, kHeight / 4)) << "top left";
    EXPECT_PRED1(isWhite, picture.At(2, 2)) << "top left corner";
    EXPECT_PRED1(isGrey, picture.At(3 * kWidth / 4, kHeight / 4)) << "top right";
    EXPECT_PRED1(isGrey, picture.At(kWidth / 4, 3 * kHeight / 4)) << "bottom left";
    EXPECT_PRED1(isGrey, picture.At(3 * kWidth / 4, 3 * kHeight / 4)) << "bottom right";
    // The edges: nothing of the black beyond the kept part, no bars.
    for (int y = kHeight / 2 + 8; y < kHeight; y += 16) {
        EXPECT_PRED1(isGrey, picture.At(1, y)) << "left edge, row " << y;
        EXPECT_PRED1(isGrey, picture.At(kWidth - 2, y)) << "right edge, row " << y;
    }
    for (int x = kWidth / 2 + 8; x < kWidth; x += 16)
        EXPECT_PRED1(isGrey, picture.At(x, 1)) << "top edge, column " << x;
    for (int x = 0; x < kWidth; x += 16)
        EXPECT_PRED1(isGrey, picture.At(x, kHeight - 2)) << "bottom edge, column " << x;
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewShapeTest,
                         testing::Values(ShapeCase{"Window", 640, 480, 0, 0, 640, 480},
                                         ShapeCase{"FullScreenFiveByFour", 1280, 1024, 0, 32, 1280, 960},
                                         ShapeCase{"FullScreenWide", 1366, 768, 171, 0, 1024, 768},
                                         ShapeCase{"FullScreenOddSize", 1281, 1025, 0, 32, 1281, 960}),
                         CaseName());

// The first picture may come late (a busy machine, a view not drawn yet):
// the file still opens on it, its sound from the same moment, with no empty
// stretch before it.
TEST_F(VideoRecorderTest, FileOpensOnItsFirstPictureHoweverLateItCame)
{
    SetFakeMicrophones("name=Desk Microphone,default=1");
    MakeRecorder();
    std::string message;
    ASSERT_TRUE(recorder_->Start(folder_, 12u, message)) << message;
    PumpEvents(700);
    Feed(1200, 640, 480);
    recorder_->Stop();
    ASSERT_TRUE(WaitForEnd());
    ExpectPlayableRecording(result_->path, true, 1.0);
    EXPECT_LT(DiscoverMedia(result_->path).seconds, 1.6) << "the time before the first picture is left out";
    EXPECT_NEAR(DecodeToEnd(result_->path).firstFrameSeconds, 0.0, 0.5 / kFramesPerSecond);
}

TEST_F(VideoRecorderTest, NeverReplacesAnEarlierRecordingOfTheSameSecond)
{
    std::ofstream(folder_ + "/77.webm") << "earlier";
    MakeRecorder();
    std::string message;
    ASSERT_TRUE(recorder_->Start(folder_, 77u, message)) << message;
    Feed(600, 640, 480);
    recorder_->Stop();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(result_->label, "77-2.webm");
    std::ifstream earlier(folder_ + "/77.webm");
    std::string text;
    earlier >> text;
    EXPECT_EQ(text, "earlier");
}

TEST_F(VideoRecorderTest, StoppedBeforeItsFirstPictureLeavesNothing)
{
    MakeRecorder();
    std::string message;
    ASSERT_TRUE(recorder_->Start(folder_, 5u, message)) << message;
    recorder_->Stop();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(result_->path, "");
    EXPECT_EQ(result_->message, "");
    EXPECT_TRUE(FolderNames(folder_).empty());
}

TEST_F(VideoRecorderTest, DestroyedWhileRecordingFinishesTheFile)
{
    MakeRecorder();
    std::string message;
    ASSERT_TRUE(recorder_->Start(folder_, 6u, message)) << message;
    Feed(1500, 640, 480);
    recorder_.reset(); // the program closing
    ASSERT_TRUE(result_.has_value());
    EXPECT_EQ(result_->path, folder_ + "/6.webm");
    ExpectPlayableRecording(folder_ + "/6.webm", false, 1.0);
}

TEST_F(VideoRecorderTest, CameraFailureEndsTheRecordingProperlyAndSaysSoOnce)
{
    bool cameraFailed = false;
    MakeRecorder();
    recorder_->SetCameraFailedWatch([&] { return cameraFailed; });
    std::string message;
    ASSERT_TRUE(recorder_->Start(folder_, 7u, message)) << message;
    Feed(1200, 640, 480);
    cameraFailed = true;
    Feed(2000, 640, 480); // ends by itself
    EXPECT_FALSE(recorder_->IsRecording());
    ASSERT_TRUE(WaitForEnd());
    PumpEvents(2 * kWatchPeriodMs);
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(result_->message, kMsgCameraFailed);
    ExpectPlayableRecording(result_->path, false, 1.0);
}

// A small file system of its own on the folder; skipped where none can be mounted.
class FullDiskTest : public VideoRecorderTest {
protected:
    void SetUp() override
    {
        VideoRecorderTest::SetUp();
        // Room for about half a second of video above the reserve.
        const std::string options = "size=" + std::to_string(kFreeSpaceReserveBytes / 1024 + 160) + "k";
        if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0)
            GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
        mounted_ = true;
    }
    void TearDown() override
    {
        recorder_.reset();
        if (mounted_)
            umount2(folder_.c_str(), MNT_DETACH);
        VideoRecorderTest::TearDown();
    }
    bool mounted_ = false;
};

TEST_F(FullDiskTest, RecordingStopsBeforeTheDiskIsFullAndPlaysToItsEnd)
{
    SetFakeMicrophones("name=Desk Microphone");
    MakeRecorder();
    CMessageRecorder messages;
    std::string message;
    ASSERT_TRUE(recorder_->Start(folder_, 8u, message)) << message;
    Feed(15000, 640, 480, Picture::Noisy);
    ASSERT_FALSE(recorder_->IsRecording()) << "the disk never filled up";
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(result_->message, kMsgDiskFull);
    EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"8.webm"});
    ExpectPlayableRecording(result_->path, true, 0.2);

    // With the disk as full as that, the next one does not even start, and
    // says where and why.
    MakeRecorder();
    EXPECT_FALSE(recorder_->Start(folder_, 9u, message));
    EXPECT_EQ(message, std::string(kMsgCannotStart) + "\n" + folder_ + ": " + std::strerror(ENOSPC));
}

// The encoder can write through the reserve before the watch looks (the
// user-interface thread held up); the write that finds no room ends the
// recording, and that is told as the same full disk, what was written kept.
TEST_F(FullDiskTest, WriteThatFindsNoRoomIsToldAsTheFullDisk)
{
    MakeRecorder();
    std::string message;
    ASSERT_TRUE(recorder_->Start(folder_, 8u, message)) << message;
    // The whole reserve is written first: more than a second of noisy video,
    // many more where the encoder is slow. A hang guard, not a measure.
    Feed(kEndHangGuardMs, 640, 480, Picture::Noisy, 0, Watch::HeldBack);
    ASSERT_FALSE(recorder_->IsRecording()) << "the full disk went unnoticed";
    ASSERT_TRUE(WaitForEnd());
    PumpEvents(2 * kWatchPeriodMs);
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(result_->message, kMsgDiskFull);
    EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"8.webm"});
    struct stat info {};
    ASSERT_EQ(stat(result_->path.c_str(), &info), 0);
    EXPECT_GT(info.st_size, 0) << "what was written before the disk filled up is kept";
}

// A microphone that is there but never delivers (its server never starts
// it): after a while it is dropped, the pictures go on, and the end says so.
TEST_F(VideoRecorderTest, MicrophoneThatNeverDeliversIsDroppedAndThePicturesGoOn)
{
    SetFakeMicrophones("name=Silent Microphone,delivers=0");
    MakeRecorder();
    std::string message;
    ASSERT_TRUE(recorder_->Start(folder_, 13u, message)) << message;
    ASSERT_TRUE(recorder_->HasSound());
    const int stallMs = static_cast<int>(kSoundStallNs / 1000000);
    // Well past the stall, enough pictures to show that they go on.
    Feed(2 * stallMs, 640, 480, Picture::Flat, 2 * stallMs / 40);
    recorder_->Stop();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(result_->message, "The microphone stopped: the video has no sound after 0:00.");
    ExpectPlayableRecording(result_->path, false, 2.0 * stallMs / 1000 - 0.2);
}

// A recording that cannot start says where and why, and leaves nothing.
class StartErrorTest;
struct StartErrorCase {
    const char* name;
    // Spoils the start in a fresh folder: returns the folder to record into
    // and what the reason must hold (empty: the case cannot be made here).
    std::pair<std::string, std::string> (*spoil)(StartErrorTest& test, const std::string& folder);
};
void PrintTo(const StartErrorCase& c, std::ostream* out) { *out << c.name; }

class StartErrorTest : public VideoRecorderTest, public testing::WithParamInterface<StartErrorCase> {
public:
    // Mounts a read-only file system on folder (root) or takes the right to
    // write it away (anyone else): the system's reason either way.
    std::string MakeReadOnly(const std::string& folder)
    {
        if (geteuid() != 0) {
            chmod(folder.c_str(), 0555);
            return std::strerror(EACCES);
        }
        if (mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
            return std::string();
        mounted_ = folder;
        return std::strerror(EROFS);
    }
    // Hides a plugin's element from GStreamer until the test ends.
    void HideElement(const char* name)
    {
        hidden_ = gst_registry_lookup_feature(gst_registry_get(), name);
        if (hidden_)
            gst_registry_remove_feature(gst_registry_get(), hidden_);
    }

protected:
    void TearDown() override
    {
        recorder_.reset();
        if (!mounted_.empty())
            umount2(mounted_.c_str(), MNT_DETACH);
        if (hidden_) {
            gst_registry_add_feature(gst_registry_get(), hidden_);
            gst_object_unref(hidden_);
        }
        VideoRecorderTest::TearDown();
    }
    std::string mounted_;
    GstPluginFeature* hidden_ = nullptr;
};

TEST_P(StartErrorTest, MessageNamesTheFolderAndTheReason)
{
    const auto [folder, reason] = GetParam().spoil(*this, folder_);
    if (reason.empty())
        GTEST_SKIP() << "no read-only file system can be mounted here: " << std::strerror(errno);
    MakeRecorder();
    std::string message;
    EXPECT_FALSE(recorder_->Start(folder, 14u, message));
    const std::string heading = std::string(kMsgCannotStart) + "\n" + folder + ": ";
    EXPECT_EQ(message.substr(0, heading.size()), heading) << message;
    EXPECT_NE(message.find(reason, heading.size()), std::string::npos) << message;
    EXPECT_FALSE(recorder_->IsBusy());
    for (const std::string& name : FolderNames(folder))
        EXPECT_EQ(name.find(kPartSuffix), std::string::npos) << "left behind: " << name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartErrorTest,
    testing::Values(
        StartErrorCase{"ReadOnlyFolder",
                       [](StartErrorTest& test, const std::string& folder) {
                           return std::make_pair(folder, test.MakeReadOnly(folder));
                       }},
        StartErrorCase{"FileInPlaceOfTheFolder",
                       [](StartErrorTest&, const std::string& folder) {
                           std::ofstream(folder + "/Videos") << "not a folder";
                           return std::make_pair(folder + "/Videos", std::string(std::strerror(ENOTDIR)));
                       }},
        StartErrorCase{"EncoderNotInstalled",
                       [](StartErrorTest& test, const std::string& folder) {
                           test.HideElement("vp8enc");
                           return std::make_pair(folder, std::string("\"vp8enc\""));
                       }}),
    CaseName());

TEST_F(VideoRecorderTest, WriteFailureIsToldOnceAndKeepsWhatWasWritten)
{
    MakeRecorder();
    std::string message;
    ASSERT_TRUE(recorder_->Start(folder_, 10u, message)) << message;
    CFileSizeLimit limit;
    limit.Impose();
    // The file grows past the limit within the first second; the failed
    // write ends the recording by itself.
    Feed(10000, 640, 480, Picture::Noisy);
    EXPECT_FALSE(recorder_->IsRecording()) << "the failed write went unnoticed";
    ASSERT_TRUE(WaitForEnd());
    limit.Lift();
    PumpEvents(2 * kWatchPeriodMs);
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(result_->message, kMsgWriteFailed);
    EXPECT_EQ(result_->label, "10.webm");
    EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"10.webm"});
    struct stat info {};
    ASSERT_EQ(stat(result_->path.c_str(), &info), 0);
    EXPECT_GT(info.st_size, 0) << "what was written before the failure is kept";
}

} // namespace

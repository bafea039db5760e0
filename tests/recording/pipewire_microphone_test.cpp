// Recording with the microphone a PipeWire desktop offers (its buffers come
// without times, and its source offers a clock of its own that stops with
// it): a private PipeWire session with a fake microphone node
// (fakes/pipewire_session.h). A machine where that session cannot start
// fails these tests, saying why: they are never skipped.
#include "recording/recording_constants.h"
#include "recording/video_recorder.h"

#include "fakes/fake_microphones.h"
#include "fakes/pipewire_session.h"
#include "support/hang_guard.h"
#include "support/media_check.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <regex>
#include <string>

using namespace RecordingConst;

namespace {

constexpr int kRecordingEndMs = 60000;
// Flat pictures come out of the encoder within this of their brightness.
constexpr double kLumaTolerance = 3;
// Sound still on its way when a recording stops: two steps of the test
// daemon's graph (4096 samples at 48 kHz each).
constexpr double kSoundOnItsWay = 2 * 4096.0 / 48000;

class PipeWireMicrophoneTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetFakeMicrophones(""); // PipeWire's microphone is the only one
        ASSERT_TRUE(session_.Start()) << "The private PipeWire session did not start: " << session_.Problem();
        folder_ = MakeTempFolder("videos");
        recorder_ = std::make_unique<CVideoRecorder>([this](const RecordingResult& result) { result_ = result; });
        std::string message;
        ASSERT_TRUE(recorder_->Start(folder_, 100u, message)) << message;
        ASSERT_TRUE(recorder_->HasSound()) << "the PipeWire microphone was not taken";
    }

    // Hands the recorder a new picture at every render tick for ms
    // milliseconds, counted from the first picture it takes (on a busy
    // machine that may be a while after the start); each picture differs
    // from the one before, as a live camera's do.
    void Feed(int ms)
    {
        using namespace std::chrono;
        const auto giveUp = steady_clock::now() + milliseconds(HangGuardMs(ms));
        while (recorder_->IsRecording() && steady_clock::now() < giveUp) {
            const auto now = steady_clock::now();
            if (firstPicture_ && now >= *firstPicture_ + milliseconds(ms))
                break;
            if (std::uint8_t* pixels = recorder_->ViewFrameBuffer(kWidth, kHeight)) {
                if (!firstPicture_)
                    firstPicture_ = now;
                std::memset(pixels, (pictures_++ * 37) & 0xff, CPicture::RowBytesFor(kWidth, 3) * kHeight);
                recorder_->ViewFrameRead();
            }
            PumpEvents(40);
        }
    }

    // The brightness the file's pictures show for the last grey handed over
    // (luma in the limited range: 16 for black, 235 for white).
    double LastPictureLuma() const
    {
        const int grey = ((pictures_ - 1) * 37) & 0xff;
        return 16 + 219.0 * grey / 255;
    }

    // Seconds since the recorder took its first picture: the file's time now.
    double FileSecondsNow() const
    {
        return firstPicture_ ? std::chrono::duration<double>(std::chrono::steady_clock::now() - *firstPicture_).count()
                             : 0;
    }

    // Stops the recording; the seconds its pictures were fed for.
    double StopAndWait()
    {
        const double fed = FileSecondsNow();
        recorder_->Stop();
        EXPECT_TRUE(WaitWithHangGuard([this] { return result_.has_value(); }, kRecordingEndMs,
                                      [] { PumpEvents(20); }));
        return fed;
    }

    // First: the session outlives the recorder and its microphone stream.
    CPipeWireSession session_;
    std::string folder_;
    std::optional<RecordingResult> result_;
    std::optional<std::chrono::steady_clock::time_point> firstPicture_;
    int pictures_ = 0;
    std::unique_ptr<CVideoRecorder> recorder_;
};

TEST_F(PipeWireMicrophoneTest, TenSecondsHaveSoundThroughoutInStepWithMovingPictures)
{
    Feed(10000);
    const double fed = StopAndWait();
    ASSERT_TRUE(result_.has_value());
    EXPECT_EQ(result_->message, "");
    ExpectPlayableRecording(result_->path, true, 9.5);

    EXPECT_NEAR(DiscoverMedia(result_->path).seconds, fed, 0.1);
    const DecodeOutcome decoded = DecodeToEnd(result_->path);
    EXPECT_GE(decoded.soundSeconds, 9.5);
    EXPECT_NEAR(decoded.lastPicture.MeanLevel(), LastPictureLuma(), kLumaTolerance)
        << "the file does not end on the last picture it was handed";
    // Sound and pictures on one clock: the sound lasts to the pictures' end,
    // less what was still on its way when the recording stopped (a step or
    // two of the daemon's graph), and no further.
    const double picturesEnd = decoded.lastFrameSeconds + 1.0 / kFramesPerSecond;
    EXPECT_LE(decoded.soundEndSeconds, picturesEnd + 0.05);
    EXPECT_GE(decoded.soundEndSeconds, picturesEnd - kSoundOnItsWay);
}

TEST_F(PipeWireMicrophoneTest, UnpluggedMicrophoneLeavesPicturesToTheEndAndANote)
{
    Feed(3000);
    const double unplugged = FileSecondsNow();
    session_.UnplugMicrophone();
    // Past the time a silent microphone is given, and on.
    Feed(static_cast<int>(unplugged * 1000) + 2 * static_cast<int>(kSoundStallNs / 1000000));
    ASSERT_TRUE(recorder_->IsRecording());
    const double fed = StopAndWait();
    ASSERT_TRUE(result_.has_value());

    ExpectPlayableRecording(result_->path, true, fed - 0.1);
    const DecodeOutcome decoded = DecodeToEnd(result_->path);
    EXPECT_NEAR(decoded.lastFrameSeconds, fed, 0.1) << "the pictures go on to the end";
    EXPECT_NEAR(decoded.lastPicture.MeanLevel(), LastPictureLuma(), kLumaTolerance)
        << "the file does not end on the last picture it was handed";
    EXPECT_NEAR(decoded.soundEndSeconds, unplugged, 0.5) << "the sound ends where the microphone went";

    // The note tells where the sound ends, in whole seconds.
    std::smatch time;
    const std::regex note("The microphone stopped: the video has no sound after 0:0([0-9])\\.");
    ASSERT_TRUE(std::regex_match(result_->message, time, note)) << result_->message;
    EXPECT_NEAR(std::stoi(time[1]), decoded.soundEndSeconds, 1.0) << result_->message;
}

} // namespace

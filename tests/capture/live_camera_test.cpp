// The camera through the real GStreamer path, with fake cameras listed by the
// test plugin's device provider.
#include "capture/camera.h"
#include "capture/capture_constants.h"
#include "capture/gst_capture_framework.h"
#include "fakes/fake_camera_view.h"
#include "fakes/fake_cameras.h"
#include "fakes/message_recorder.h"
#include "fakes/recording_consumer.h"
#include "support/case_name.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr std::uint8_t kUntouched = 0xAB;
// Solid colours come back within this after YUV or JPEG round trips.
constexpr int kColourTolerance = 24;

class LiveCameraTest : public testing::Test {
protected:
    void TearDown() override
    {
        camera.reset();
        SetFakeCameras("");
    }

    CCamera& Start(const std::string& cameras, bool highQuality = false)
    {
        SetFakeCameras(cameras);
        const int width = highQuality ? 640 : 320;
        const int height = highQuality ? 480 : 240;
        camera = std::make_unique<CCamera>(CreateGstCaptureFramework(), &consumer, &view, buffer.data(),
                                           buffer.size(), width, height);
        camera->State().SetFramesAccepted(true);
        return *camera;
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const DeviceEntry& row : camera->Devices())
            names.push_back(row.name);
        return names;
    }

    // Bottom-up BGR pixel (x, y) of the last delivered frame, read under the frame lock.
    std::vector<int> Pixel(int x, int y)
    {
        const int width = consumer.LastWidth();
        const std::vector<std::uint8_t> frame =
            consumer.ReadFrame(static_cast<std::size_t>(width) * consumer.LastHeight() * 3);
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        if (x < 0 || x >= width || at + 3 > frame.size()) {
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the frame";
            return {-1, -1, -1};
        }
        return {frame[at], frame[at + 1], frame[at + 2]};
    }

    // Frames delivered now and none after StopCapture.
    void ExpectDeliveryEndsWithStop()
    {
        camera->StopCapture();
        const int frames = consumer.Frames();
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(consumer.Frames(), frames);
    }

    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(CaptureConst::kFrameBufferBytes, kUntouched);
    CRecordingConsumer consumer;
    CFakeCameraView view;
    CMessageRecorder messages;
    std::unique_ptr<CCamera> camera;
};

// "RRGGBB" as blue, green, red.
std::vector<int> Bgr(const std::string& rgb)
{
    const long value = std::strtol(rgb.c_str(), nullptr, 16);
    return {int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF)};
}

bool Near(const std::vector<int>& got, const std::vector<int>& want)
{
    for (std::size_t i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[i]) > kColourTolerance)
            return false;
    return true;
}

std::string Show(const std::vector<int>& bgr)
{
    return "(B" + std::to_string(bgr[0]) + " G" + std::to_string(bgr[1]) + " R" + std::to_string(bgr[2]) + ")";
}

const char* const kNotSupported640 = "Sorry, this camera is not supported! 640x480";
const char* const kNotSupported = "Sorry, this camera is not supported! Try installing the latest webcam drivers";
const std::string kBusy = std::string(kNotSupported) + "\n\nBusy is used by another program.";

struct LiveCase {
    const char* what;
    std::string cameras;
    std::vector<std::string> names; // the list, in order
    int row;                        // DeviceIdx
    bool highQuality;
    RestartResult result; // of RestartSelected
    std::vector<std::string> messages;
    std::string colour; // of the frames that arrive ("RRGGBB"); empty: none arrive
    int width, height;  // capture size afterwards
};

void PrintTo(const LiveCase& c, std::ostream* out) { *out << c.what; }

class LiveCameraTableTest : public LiveCameraTest, public testing::WithParamInterface<LiveCase> {};

TEST_P(LiveCameraTableTest, RightCameraRightSizeRightMessages)
{
    const LiveCase& c = GetParam();
    CCamera& cam = Start(c.cameras, c.highQuality);
    ASSERT_EQ(cam.EnumerateDevices(), static_cast<int>(c.names.size()));
    EXPECT_EQ(Names(), c.names);

    EXPECT_EQ(cam.RestartSelected(c.row, c.highQuality), c.result);
    EXPECT_EQ(messages.Texts(), c.messages);
    int width = 0;
    int height = 0;
    cam.GetSize(width, height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(cam.State().GetCaptureSize().width, c.width);
    EXPECT_EQ(cam.State().GetCaptureSize().height, c.height);
    EXPECT_FALSE(view.suspended);

    if (c.colour.empty()) {
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(consumer.Frames(), 0);
        EXPECT_EQ(buffer[0], kUntouched);
    } else {
        ASSERT_TRUE(consumer.WaitForFrames(3, 10s)) << "no frames from " << c.what;
        EXPECT_EQ(consumer.LastWidth(), c.width);
        EXPECT_EQ(consumer.LastHeight(), c.height);
        EXPECT_EQ(consumer.LastPixels(), buffer.data());
        for (const auto& at : {std::pair<int, int>{c.width / 2, c.height / 2}, {0, 0}, {c.width - 1, c.height - 1}}) {
            const std::vector<int> got = Pixel(at.first, at.second);
            EXPECT_TRUE(Near(got, Bgr(c.colour)))
                << "pixel (" << at.first << ", " << at.second << ") " << Show(got) << ", expected " << c.colour;
        }
        EXPECT_EQ(buffer[static_cast<std::size_t>(c.width) * c.height * 3], kUntouched);
        EXPECT_TRUE(cam.StreamError().empty()) << cam.StreamError();
    }
    ExpectDeliveryEndsWithStop();
}

const std::string kTwo = "name=Cam A,color=ff0000;name=Cam B,color=0000ff";

// What RestartSelected answers, short for the table.
constexpr RestartResult kRestarted = RestartResult::Done;
constexpr RestartResult kOtherWidth = RestartResult::WidthNotDelivered;

INSTANTIATE_TEST_SUITE_P(
    Cases, LiveCameraTableTest,
    testing::Values(
        LiveCase{"first of two", kTwo, {"Cam A", "Cam B"}, 0, false, kRestarted, {}, "ff0000", 320, 240},
        LiveCase{"second of two", kTwo, {"Cam A", "Cam B"}, 1, false, kRestarted, {}, "0000ff", 320, 240},
        LiveCase{"second of two, high quality", kTwo, {"Cam A", "Cam B"}, 1, true, kRestarted, {}, "0000ff", 640, 480},
        LiveCase{"vendor-named device between two",
                 "name=Cam A,color=ff0000;name=Dummy video device (0x0000),color=00ff00;name=Cam B,color=0000ff",
                 {"Cam A", "Cam B"}, 1, false, kRestarted, {}, "0000ff", 320, 240},
        LiveCase{"two identical names, second",
                 "name=USB Camera,color=ff0000;name=USB Camera,color=00ff00", {"USB Camera", "USB Camera"}, 1, false,
                 kRestarted, {}, "00ff00", 320, 240},
        LiveCase{"stored row past the list", kTwo, {"Cam A", "Cam B"}, 5, false, kRestarted, {}, "ff0000", 320, 240},
        LiveCase{"listed by device path, not by provider order",
                 "name=Second,path=/dev/video10,color=0000ff;name=First,path=/dev/video2,color=ff0000",
                 {"First", "Second"}, 0, false, kRestarted, {}, "ff0000", 320, 240},
        LiveCase{"one camera seen by two providers",
                 "name=Cam (PipeWire),path=/dev/video0,pathkey=api.v4l2.path,color=00ff00;"
                 "name=Cam,path=/dev/video0,color=ff0000",
                 {"Cam (PipeWire)"}, 0, false, kRestarted, {}, "00ff00", 320, 240},
        LiveCase{"320-only camera in high quality", "name=Small,formats=YUY2@320x240,color=ff0000", {"Small"}, 0, true,
                 kOtherWidth, {}, "ff0000", 320, 240},
        LiveCase{"camera that connects only at 640", "name=Big,formats=YUY2@640x480 I420@640x480,color=ff0000",
                 {"Big"}, 0, false, kOtherWidth, {}, "ff0000", 640, 480},
        LiveCase{"RGB only, high quality: settles for 320",
                 "name=Rgb,formats=RGB@320x240 RGB@640x480,color=00ff00", {"Rgb"}, 0, true, kOtherWidth, {},
                 "00ff00", 320, 240},
        // Like RGB: without a YUV format the third negotiation pass settles for 320 first.
        LiveCase{"MJPEG only, high quality", "name=Jpeg,formats=MJPG@320x240 MJPG@640x480,color=0000ff", {"Jpeg"},
                 0, true, kOtherWidth, {}, "0000ff", 320, 240},
        LiveCase{"MJPEG only at 640, high quality", "name=Jpeg,formats=MJPG@640x480,color=00ff00", {"Jpeg"}, 0, true,
                 kRestarted, {}, "00ff00", 640, 480},
        LiveCase{"MJPEG only", "name=Jpeg,formats=MJPG@320x240 MJPG@640x480,color=ff0000", {"Jpeg"}, 0, false,
                 kRestarted, {}, "ff0000", 320, 240},
        LiveCase{"widescreen 640x360: rescaled to 640x480", "name=Wide,formats=YUY2@640x360,color=0000ff", {"Wide"},
                 0, true, kRestarted, {}, "0000ff", 640, 480},
        LiveCase{"HD only: scaled down to 320x240", "name=HD,formats=YUY2@1280x720,color=ff0000", {"HD"}, 0, false,
                 kRestarted, {}, "ff0000", 320, 240},
        LiveCase{"HD only, high quality: scaled down to 640x480",
                 "name=HD,formats=YUY2@1920x1080 YUY2@1280x720,color=00ff00", {"HD"}, 0, true, kRestarted, {}, "00ff00",
                 640, 480},
        LiveCase{"MJPEG HD only: scaled down", "name=HD,formats=MJPG@1280x720,color=c0c0c0", {"HD"}, 0, false,
                 kRestarted, {}, "c0c0c0", 320, 240},
        LiveCase{"16:9 only, high quality", "name=Wide,formats=YUY2@848x480 YUY2@1280x720,color=ff0000", {"Wide"}, 0,
                 true, kRestarted, {}, "ff0000", 640, 480},
        LiveCase{"camera that fails to open", "name=Busy,fail=open", {"Busy"}, 0, false, kOtherWidth,
                 {kBusy, kBusy}, "", 640, 480},
        LiveCase{"camera that opens but fails to play", "name=Busy,fail=play", {"Busy"}, 0, false, kRestarted,
                 {kBusy}, "", 320, 240},
        LiveCase{"camera that ends before its first picture", "name=Short,eos-after=1", {"Short"}, 0, false, kRestarted,
                 {std::string(kNotSupported) + "\n\nShort stopped sending pictures."}, "", 320, 240},
        LiveCase{"camera gone since it was listed, high quality", "name=Gone,fail=create", {"Gone"}, 0, true,
                 kOtherWidth, {kNotSupported640, kNotSupported}, "", 640, 480}), CaseName());

TEST_F(LiveCameraTest, NoCameraGivesMinusOne)
{
    CCamera& cam = Start("");
    EXPECT_EQ(cam.EnumerateDevices(), -1);
    EXPECT_EQ(cam.RestartSelected(0, false), RestartResult::Done);
    EXPECT_TRUE(view.log.empty());
}

TEST_F(LiveCameraTest, FramesAreDroppedUntilAccepted)
{
    CCamera& cam = Start("name=Cam,color=ff0000");
    cam.State().SetFramesAccepted(false);
    ASSERT_EQ(cam.EnumerateDevices(), 1);
    ASSERT_EQ(cam.RestartSelected(0, false), RestartResult::Done);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(consumer.Frames(), 0);
    EXPECT_EQ(buffer[0], kUntouched);

    cam.State().SetFramesAccepted(true);
    EXPECT_TRUE(consumer.WaitForFrames(1, 10s));
    EXPECT_NE(buffer[0], kUntouched);
    ExpectDeliveryEndsWithStop();
}

TEST_F(LiveCameraTest, PictureArrivesBottomUp)
{
    // The test pattern's top rows are colour bars starting with white; its
    // bottom rows start with a dark blue. The buffer holds the bottom row first.
    CCamera& cam = Start("name=Bars,pattern=smpte");
    ASSERT_EQ(cam.EnumerateDevices(), 1);
    ASSERT_EQ(cam.RestartSelected(0, false), RestartResult::Done);
    ASSERT_TRUE(consumer.WaitForFrames(2, 10s));
    const std::vector<int> top = Pixel(2, 237);
    const std::vector<int> bottom = Pixel(2, 2);
    EXPECT_GT(std::min({top[0], top[1], top[2]}), 180) << Show(top);
    EXPECT_LT(bottom[1] + bottom[2], 120) << Show(bottom);
    EXPECT_GT(bottom[0], bottom[2]) << Show(bottom);
}

TEST_F(LiveCameraTest, CameraFailingMidStreamKeepsTheLastPictureAndCanBeReplaced)
{
    CCamera& cam = Start("name=Flaky,error-after=5,color=ff0000;name=Steady,color=0000ff");
    ASSERT_EQ(cam.EnumerateDevices(), 2);
    ASSERT_EQ(cam.RestartSelected(0, false), RestartResult::Done);
    ASSERT_TRUE(consumer.WaitForFrames(1, 10s));
    for (int i = 0; i < 100 && cam.StreamError().empty(); ++i)
        std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(cam.StreamError().empty());
    const int frames = consumer.Frames();
    EXPECT_LE(frames, 5);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(consumer.Frames(), frames);
    EXPECT_TRUE(Near(Pixel(160, 120), Bgr("ff0000")));
    EXPECT_TRUE(messages.messages.empty());

    cam.RestartWithDevice(cam.Device(1).position, false);
    EXPECT_TRUE(cam.StreamError().empty());
    ASSERT_TRUE(consumer.WaitForFrames(frames + 3, 10s));
    EXPECT_TRUE(Near(Pixel(160, 120), Bgr("0000ff")));
    ExpectDeliveryEndsWithStop();
}

// Every restart builds a whole new chain; the stopped one must go entirely
// (its camera element is the last thing any leftover reference would hold).
TEST_F(LiveCameraTest, StoppedChainIsReleasedWhole)
{
    CCamera& cam = Start("name=Cam A,color=ff0000;name=Flaky,error-after=3,color=00ff00");
    ASSERT_EQ(cam.EnumerateDevices(), 2);
    ASSERT_EQ(LiveFakeCameraElements(), 0);
    for (int row : {0, 1, 0, 1}) {
        cam.RestartWithDevice(cam.Device(row).position, row == 1);
        EXPECT_EQ(LiveFakeCameraElements(), 1) << "row " << row;
        consumer.WaitForFrames(consumer.Frames() + 2, 2s);
        cam.StopCapture();
        EXPECT_EQ(LiveFakeCameraElements(), 0) << "the chain of row " << row << " is still alive";
    }
}

// A 16:9 picture is cut to its centred 4:3 part, not squeezed: of the test
// pattern's seven bars, the first (grey) is mostly cut away at the left, so
// the second (yellow) starts near the left edge. Squeezed, grey would fill
// the first seventh.
TEST_F(LiveCameraTest, WidePictureIsCutNotSqueezed)
{
    CCamera& cam = Start("name=Wide,formats=YUY2@424x240 YUY2@848x480,pattern=smpte");
    ASSERT_EQ(cam.EnumerateDevices(), 1);
    ASSERT_EQ(cam.RestartSelected(0, false), RestartResult::Done);
    ASSERT_TRUE(consumer.WaitForFrames(2, 10s));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(consumer.LastWidth(), 320);
    EXPECT_EQ(consumer.LastHeight(), 240);
    const std::vector<int> nearLeft = Pixel(30, 200);
    EXPECT_TRUE(Near(nearLeft, Bgr("ffff00"))) << "yellow expected, got " << Show(nearLeft);
    // The cut is centred: at the right, the last bar (blue) is mostly cut
    // away as well, and the one before it (red) reaches near the edge.
    const std::vector<int> nearRight = Pixel(289, 200);
    EXPECT_TRUE(Near(nearRight, Bgr("ff0000"))) << "red expected, got " << Show(nearRight);
    ExpectDeliveryEndsWithStop();
}

// A camera runs at the highest rate it offers up to 30 frames a second, or
// else at its slowest; then the chain lets one picture in two of a 60 frames
// a second camera through to the sink, and every picture of a slower one
// (the chain has no queue: the sink takes each picture on the streaming
// thread, so nothing else drops any).
struct RateCase {
    const char* what;
    std::string camera;
    int cameraRate; // frames a second the camera is driven at
    int shareKept;  // 1: every picture reaches the sink, 2: one in two
};

void PrintTo(const RateCase& c, std::ostream* out) { *out << c.what; }

class FrameRateLimitTest : public LiveCameraTest, public testing::WithParamInterface<RateCase> {};

TEST_P(FrameRateLimitTest, AtMostThirtyPicturesASecondReachTheSink)
{
    const RateCase& c = GetParam();
    CCamera& cam = Start(c.camera);
    ASSERT_EQ(cam.EnumerateDevices(), 1);
    const int sentBefore = FakeCameraFramesSent();
    ASSERT_EQ(cam.RestartSelected(0, false), RestartResult::Done);
    EXPECT_EQ(StreamingFakeCameraRate(), c.cameraRate);
    ASSERT_TRUE(consumer.WaitForFrames(60, 30s));
    cam.StopCapture();
    const int sent = FakeCameraFramesSent() - sentBefore;
    const int delivered = consumer.Frames();
    EXPECT_TRUE(messages.messages.empty());
    // A picture or two may be on its way when the chain starts and stops,
    // each standing for shareKept pictures sent.
    EXPECT_NEAR(sent, delivered * c.shareKept, 3 * c.shareKept)
        << delivered << " of " << sent << " pictures reached the sink";
}

INSTANTIATE_TEST_SUITE_P(
    Rates, FrameRateLimitTest,
    testing::Values(RateCase{"SixtyOrThirty", "name=Fast,fps=60 30,color=ff0000", 30, 1},
                    RateCase{"SixtyOrFifteen", "name=Fast,fps=60 15,color=ff0000", 15, 1},
                    RateCase{"OnlySixty", "name=Fast,fps=60,color=ff0000", 60, 2},
                    RateCase{"OnlySixtyMjpeg", "name=Fast,fps=60,formats=MJPG@320x240 MJPG@640x480,color=ff0000",
                             60, 2},
                    RateCase{"OnlySixtyHdScaled", "name=Fast,fps=60,formats=YUY2@1280x720,color=ff0000", 60, 2}),
    CaseName());

TEST_F(LiveCameraTest, PortraitCameraShowsThePicture)
{
    CCamera& cam = Start("name=Portrait,picture=" + PortraitPicturePath());
    ASSERT_EQ(cam.EnumerateDevices(), 1);
    ASSERT_EQ(cam.RestartSelected(0, true), RestartResult::Done);
    ASSERT_TRUE(consumer.WaitForFrames(2, 10s));
    // Not one flat colour: the picture made it through.
    const std::vector<int> a = Pixel(320, 240);
    const std::vector<int> b = Pixel(20, 460);
    EXPECT_FALSE(Near(a, b)) << Show(a) << " " << Show(b);
}

} // namespace

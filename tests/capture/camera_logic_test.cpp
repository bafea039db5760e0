// The camera's decisions (device list, connection fallback, format
// negotiation, restarts) against a scripted capture framework.
#include "capture/camera.h"
#include "capture/capture_constants.h"
#include "fakes/fake_camera_view.h"
#include "fakes/message_recorder.h"
#include "fakes/recording_consumer.h"
#include "fakes/scripted_capture.h"
#include "support/case_name.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Builds a camera over a scripted capture framework, a recording consumer and a fake view, so each
// test can check which calls reached the framework and what the view and consumer were told.
class CameraLogicTest : public testing::Test {
protected:
    // Keeps a raw pointer to the scripted framework before moving its ownership into the camera,
    // so tests can script failures and read its log. Each call replaces `camera`, and `framework`
    // then points at the new one. The size defaults to 320x240.
    CCamera& MakeCamera(std::vector<ScriptedCamera> cameras, int width = 320, int height = 240)
    {
        auto scripted = std::make_unique<CScriptedCaptureFramework>(std::move(cameras));
        framework = scripted.get();
        camera = std::make_unique<CCamera>(std::move(scripted), &consumer, &view, buffer.data(), buffer.size(),
                                           width, height);
        return *camera;
    }

    // The camera gets this buffer's pointer and size. Because `camera` is declared last, it is
    // destroyed before the buffer, the consumer and the view it points to.
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(CaptureConst::kFrameBufferBytes);
    CRecordingConsumer consumer;
    CFakeCameraView view;
    CMessageRecorder messages;
    CScriptedCaptureFramework* framework = nullptr;
    std::unique_ptr<CCamera> camera;
};

// A scripted camera with only its name set; all its other fields keep their defaults.
ScriptedCamera Named(const std::string& name)
{
    ScriptedCamera camera;
    camera.name = name;
    return camera;
}

// --- Device list ---

TEST_F(CameraLogicTest, ListsNamedDevicesWithTheirPositions)
{
    // Five entries: the empty name and the dummy device are left out. The rows keep their
    // framework positions, so A is at 0 and the two B devices are at 3 and 4, with the duplicate
    // name kept.
    CCamera& cam = MakeCamera({Named("A"), Named(""), Named("Dummy video device (0x0000)"), Named("B"), Named("B")});
    ASSERT_EQ(cam.EnumerateDevices(), 3);
    const auto& rows = cam.Devices();
    EXPECT_EQ(rows[0].name, "A");
    EXPECT_EQ(rows[0].position, 0);
    EXPECT_EQ(rows[1].name, "B");
    EXPECT_EQ(rows[1].position, 3);
    EXPECT_EQ(rows[2].name, "B");
    EXPECT_EQ(rows[2].position, 4);
}

// The lower-case name is kept, while the second name is dropped because it holds the capitalised
// string in the middle.
TEST_F(CameraLogicTest, VendorStringIsMatchedCaseSensitively)
{
    CCamera& cam = MakeCamera({Named("dummy video device"), Named("My Dummy video device 2")});
    ASSERT_EQ(cam.EnumerateDevices(), 1);
    EXPECT_EQ(cam.Device(0).name, "dummy video device");
}

TEST_F(CameraLogicTest, NoDeviceListOrNoDeviceGivesMinusOne)
{
    // An empty device list counts as a failure and gives -1.
    CCamera& empty = MakeCamera({});
    EXPECT_EQ(empty.EnumerateDevices(), -1);

    CCamera& failing = MakeCamera({Named("A")});
    // With listing scripted to fail, the count is -1 and the device list stays empty.
    framework->listFails = true;
    EXPECT_EQ(failing.EnumerateDevices(), -1);
    EXPECT_EQ(failing.DeviceCount(), 0);

    // Devices that are all left out give an empty list, not a failure.
    CCamera& skipped = MakeCamera({Named("Dummy video device (0x0000)")});
    EXPECT_EQ(skipped.EnumerateDevices(), 0);
}

TEST_F(CameraLogicTest, OverlongNameIsCutAtACharacterBoundary)
{
    // 1500 two-byte characters: 3000 bytes, more than the 2048-byte name buffer holds.
    std::string name;
    // Each pass adds one two-byte character.
    for (int i = 0; i < 1500; ++i)
        name += "\xC3\xA9";
    CCamera& cam = MakeCamera({Named(name)});
    ASSERT_EQ(cam.EnumerateDevices(), 1);
    const std::string& kept = cam.Device(0).name;
    EXPECT_EQ(kept.size(), 2046u); // 2047 bytes would split a character
    // The kept bytes are exactly the leading part of the name, with nothing replaced or added.
    EXPECT_EQ(kept, name.substr(0, 2046));
}

TEST_F(CameraLogicTest, BindDeviceRefusesNegativePositionsAndKeepsTheOutputForMissingOnes)
{
    CCamera& cam = MakeCamera({Named("A")});
    std::unique_ptr<ICaptureDevice> device;
    // A negative position is refused.
    EXPECT_FALSE(cam.BindDevice(-1, device));
    EXPECT_TRUE(cam.BindDevice(0, device));
    ASSERT_TRUE(device);
    ICaptureDevice* bound = device.get();
    // Position 7 is past the list, yet the call succeeds and leaves the device bound before in
    // place.
    EXPECT_TRUE(cam.BindDevice(7, device));
    EXPECT_EQ(device.get(), bound);
}

// --- Format negotiation ---

struct NegotiationCase {
    const char* what;
    std::vector<VideoFormat> formats;
    int width, height;
    FormatNegotiation result;
    // The log text that follows "format 0 ", for example "YUY2 640x360" or "I420 640x480 @30".
    std::string chosen; // log line, empty: none
    // The width and height passed in are changed in place; these are their values afterwards.
    int widthAfter, heightAfter;
};

void PrintTo(const NegotiationCase& c, std::ostream* out) { *out << c.what; }

constexpr FormatNegotiation kSet = FormatNegotiation::FormatSet;
constexpr FormatNegotiation kNoMatch = FormatNegotiation::NoMatch;

class NegotiationTest : public CameraLogicTest, public testing::WithParamInterface<NegotiationCase> {};

TEST_P(NegotiationTest, PassesPickTheFirstMatchInPassOrder)
{
    const NegotiationCase& c = GetParam();
    ScriptedCamera scripted = Named("A");
    scripted.formats = c.formats;
    // All four widths connect, so OpenDevice succeeds and the camera's framework has a chain to
    // negotiate on.
    scripted.connectableWidths = {320, 640, 800, 960};
    CCamera& cam = MakeCamera({scripted}, c.width, c.height);
    cam.EnumerateDevices();
    cam.OpenDevice(0); // connects and negotiates once
    // Cleared, so only the log lines of the second negotiation are checked.
    framework->log->clear();

    int width = c.width;
    int height = c.height;
    EXPECT_EQ(cam.NegotiateFormat(width, height), c.result);
    // A failed negotiation must not set a format; a successful one must set exactly one.
    if (c.chosen.empty())
        EXPECT_EQ(framework->Count("format"), 0);
    else
        EXPECT_THAT(*framework->log, ElementsAre("format 0 " + c.chosen));
    EXPECT_EQ(width, c.widthAfter);
    EXPECT_EQ(height, c.heightAfter);
}

// Pass 1 keeps the asked size even when it takes a 640x360 format, while pass 2 switches to 320
// and takes the format's height (180). Pass 3 settles at 320 although 640 was asked. Within one
// pass, 30 frames a second wins over 60 and 15, and 15 wins over 5 and 60. With no match, the size
// is left unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, NegotiationTest,
    testing::Values(
        NegotiationCase{"pass 1: YUV at the camera's width, size kept",
                        {{"RGB", 640, 480}, {"YUY2", 640, 360}, {"YUY2", 640, 480}}, 640, 480, kSet, "YUY2 640x360", 640, 480},
        NegotiationCase{"pass 1 takes every YUV of the set", {{"IYUV", 320, 240}}, 320, 240, kSet, "IYUV 320x240", 320, 240},
        NegotiationCase{"pass 2: YUV at 320", {{"RGB", 640, 480}, {"UYVY", 320, 180}}, 640, 480, kSet, "UYVY 320x180", 320, 180},
        NegotiationCase{"pass 3: RGB only, asked for 640", {{"RGB", 320, 240}, {"RGB", 640, 480}}, 640, 480, kSet,
                        "RGB 320x240", 320, 240},
        NegotiationCase{"pass 4: anything at 640", {{"NV12", 1280, 720}, {"MJPG", 640, 480}}, 320, 240, kSet,
                        "MJPG 640x480", 640, 480},
        NegotiationCase{"pass 5: anything at 800", {{"MJPG", 1280, 720}, {"MJPG", 800, 600}, {"MJPG", 960, 720}}, 320,
                        240, kSet, "MJPG 800x600", 800, 600},
        NegotiationCase{"pass 6: anything at 960", {{"MJPG", 1280, 720}, {"MJPG", 960, 540}}, 320, 240, kSet,
                        "MJPG 960x540", 960, 540},
        NegotiationCase{"a pass prefers 30 frames a second to 60",
                        {{"YUY2", 640, 480, 60, 1}, {"I420", 640, 480, 30, 1}, {"UYVY", 640, 480, 15, 1}}, 640, 480,
                        kSet, "I420 640x480 @30", 640, 480},
        NegotiationCase{"a pass prefers 15 frames a second to 5 and 60",
                        {{"RGB", 320, 240, 5, 1}, {"RGB", 320, 180, 60, 1}, {"RGB", 320, 200, 15, 1}}, 320, 240, kSet,
                        "RGB 320x200 @15", 320, 200},
        NegotiationCase{"nothing fits", {{"MJPG", 1280, 720}, {"YUY2", 1920, 1080}}, 320, 240, kNoMatch, "", 320, 240},
        NegotiationCase{"no formats at all", {}, 320, 240, kNoMatch, "", 320, 240}), CaseName());

TEST_F(CameraLogicTest, NegotiationWithoutChainOrFormatList)
{
    ScriptedCamera noList = Named("A");
    noList.hasFormatList = false;
    CCamera& cam = MakeCamera({noList});
    int width = 320;
    int height = 240;
    // Before any device is opened there is no chain, which gives NoChain; after opening a camera
    // with no format list, the result is NoFormatList.
    EXPECT_EQ(cam.NegotiateFormat(width, height), FormatNegotiation::NoChain); // nothing opened yet
    cam.EnumerateDevices();
    cam.OpenDevice(0);
    EXPECT_EQ(cam.NegotiateFormat(width, height), FormatNegotiation::NoFormatList);
}

// --- Opening a device ---

struct OpenCase {
    const char* what;
    ScriptedCamera camera;
    int position;
    int width, height;
    // The texts of the messages the user is shown, in order; empty when none is shown.
    std::vector<std::string> messages;
    bool runs;
    int widthAfter, heightAfter;
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.what; }

class OpenDeviceTest : public CameraLogicTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenDeviceTest, ConnectsFallsBackAndReports)
{
    const OpenCase& c = GetParam();
    CCamera& cam = MakeCamera({c.camera}, c.width, c.height);
    cam.EnumerateDevices();
    cam.OpenDevice(c.position);
    EXPECT_EQ(messages.Texts(), c.messages);
    EXPECT_EQ(cam.IsRunning(), c.runs);
    // The chain is run once when the camera runs and never when opening fails.
    EXPECT_EQ(framework->Count("run"), c.runs ? 1 : 0);
    int width = 0;
    int height = 0;
    cam.GetSize(width, height);
    EXPECT_EQ(width, c.widthAfter);
    EXPECT_EQ(height, c.heightAfter);
    // The process-wide capture size follows the camera.
    EXPECT_EQ(camera->State().GetCaptureSize().width, c.widthAfter);
    EXPECT_EQ(camera->State().GetCaptureSize().height, c.heightAfter);
    // Every message shown, whatever its text, has the same caption and an exclamation icon.
    for (const auto& message : messages.messages) {
        EXPECT_EQ(message.caption, "Morfello");
        EXPECT_EQ(message.icon, MessageIcon::Exclamation);
    }
}

// A scripted camera named A that connects only at the given widths and offers the given formats,
// by default YUY2 at 320x240 and 640x480.
ScriptedCamera Connecting(std::vector<int> widths, std::vector<VideoFormat> formats = {{"YUY2", 320, 240},
                                                                                      {"YUY2", 640, 480}})
{
    ScriptedCamera camera = Named("A");
    camera.connectableWidths = std::move(widths);
    camera.formats = std::move(formats);
    return camera;
}

ScriptedCamera WithoutFormatList()
{
    ScriptedCamera camera = Named("A");
    camera.hasFormatList = false;
    return camera;
}

// An asked width the camera cannot deliver falls back to the other width, and its height follows
// (640 gives 480, 320 gives 240). When neither width connects, the message and the size left
// behind depend on the width that was asked. With no standard width, a larger format is scaled
// down to the asked size, while a 176x144 one is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenDeviceTest,
    testing::Values(
        OpenCase{"connects at 320", Connecting({320, 640}), 0, 320, 240, {}, true, 320, 240},
        OpenCase{"only 640 while asked for 320", Connecting({640}), 0, 320, 240, {}, true, 640, 480},
        OpenCase{"only 320 while asked for 640", Connecting({320}), 0, 640, 480, {}, true, 320, 240},
        OpenCase{"nothing while asked for 640", Connecting({}), 0, 640, 480,
                 {"Sorry, this camera is not supported! 640x480"}, false, 320, 240},
        OpenCase{"nothing while asked for 320", Connecting({}), 0, 320, 240,
                 {"Sorry, this camera is not supported! Try installing the latest webcam drivers"}, false, 640, 480},
        OpenCase{"no device at the position", Connecting({320, 640}), 3, 320, 240,
                 {"Sorry, this camera is not supported! Try installing the latest webcam drivers"}, false, 640, 480},
        OpenCase{"no standard width at all, asked for 320: scaled down", Connecting({}, {{"MJPG", 1280, 720}}), 0,
                 320, 240, {}, true, 320, 240},
        OpenCase{"no standard width at all, asked for 640: scaled down", Connecting({}, {{"YUY2", 1280, 720}}), 0,
                 640, 480, {}, true, 640, 480},
        OpenCase{"no standard width and nothing large enough", Connecting({}, {{"YUY2", 176, 144}}), 0, 320, 240,
                 {"Sorry, this camera is not supported! Try installing the latest webcam drivers"}, false, 640, 480},
        OpenCase{"no format fits", Connecting({320}, {{"YUY2", 1920, 1080}}), 0, 320, 240,
                 {"Failed to find appropriate video format!"}, false, 320, 240},
        OpenCase{"no format list", WithoutFormatList(), 0, 320, 240, {"Error finding video format!"}, false, 320,
                 240}), CaseName());

// The last pass: which format a camera without a standard width is scaled from.
struct ScaledCase {
    const char* what;
    std::vector<VideoFormat> formats;
    int width, height;
    // The exact framework log line for the format that was scaled and the size it was scaled to.
    std::string scaled; // the log line
};

void PrintTo(const ScaledCase& c, std::ostream* out) { *out << c.what; }

class ScaledPassTest : public CameraLogicTest, public testing::WithParamInterface<ScaledCase> {};

TEST_P(ScaledPassTest, TakesTheSmallestFormatLargeEnoughAtTheBestRate)
{
    const ScaledCase& c = GetParam();
    CCamera& cam = MakeCamera({Connecting({}, c.formats)}, c.width, c.height);
    cam.EnumerateDevices();
    cam.OpenDevice(0);
    // Scaling must succeed with no message to the user.
    EXPECT_THAT(messages.Texts(), IsEmpty());
    EXPECT_EQ(framework->Count("scaled"), 1);
    EXPECT_EQ(framework->Count(c.scaled), 1) << testing::PrintToString(*framework->log);
    // The scaled chain must not also set a format.
    EXPECT_EQ(framework->Count("format"), 0) << "the scaled chain needs no other format";
    EXPECT_TRUE(cam.IsRunning());
}

// Among formats large enough, the smallest is taken. A 424x240 format serves 320x240, but 800x450
// is too low for 480, so 1280x720 is taken instead. A tall 400x600 picture still qualifies. MJPG
// at 30 frames a second wins over YUY2 at 10 at the same size.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaledPassTest,
    testing::Values(
        ScaledCase{"HD only", {{"YUY2", 1920, 1080}, {"YUY2", 1280, 720}}, 320, 240, "scaled 0 YUY2 1280x720 to 320x240"},
        ScaledCase{"16:9 small enough to need its whole height", {{"YUY2", 424, 240}, {"YUY2", 848, 480}}, 320, 240,
                   "scaled 0 YUY2 424x240 to 320x240"},
        ScaledCase{"16:9 just large enough for high quality", {{"YUY2", 848, 480}, {"YUY2", 1280, 720}}, 640, 480,
                   "scaled 0 YUY2 848x480 to 640x480"},
        ScaledCase{"16:9 too low for high quality", {{"YUY2", 800, 450}, {"YUY2", 1280, 720}}, 640, 480,
                   "scaled 0 YUY2 1280x720 to 640x480"},
        ScaledCase{"tall picture", {{"GREY", 400, 600}}, 320, 240, "scaled 0 GREY 400x600 to 320x240"},
        ScaledCase{"MJPEG at two rates and a raw one",
                   {{"YUY2", 1280, 720, 10, 1}, {"MJPG", 1280, 720, 30, 1}, {"MJPG", 1920, 1080, 30, 1}}, 320, 240,
                   "scaled 0 MJPG 1280x720 @30 to 320x240"}),
    CaseName());

// --- Restarts ---

struct RestartCase {
    const char* what;
    ScriptedCamera camera;
    bool highQuality;
    int viewMaxWidth;
    RestartResult result;
    int widthAfter, heightAfter;
    // One bind when the first size asked works; two when the camera or the view cannot take it and
    // the camera binds again.
    int opens; // how often the device was bound
};

void PrintTo(const RestartCase& c, std::ostream* out) { *out << c.what; }

class RestartSelectedTest : public CameraLogicTest, public testing::WithParamInterface<RestartCase> {};

TEST_P(RestartSelectedTest, EndsInStepWithTheViewAndReportsWhy)
{
    const RestartCase& c = GetParam();
    // The fake view's limit on frame width; 320 makes a 640-wide high-quality restart fail.
    view.maxFrameWidth = c.viewMaxWidth;
    CCamera& cam = MakeCamera({c.camera});
    ASSERT_EQ(cam.EnumerateDevices(), 1);
    EXPECT_EQ(cam.RestartSelected(0, c.highQuality), c.result);

    int width = 0;
    int height = 0;
    cam.GetSize(width, height);
    EXPECT_EQ(width, c.widthAfter);
    EXPECT_EQ(height, c.heightAfter);
    EXPECT_EQ(camera->State().GetCaptureSize().width, c.widthAfter);
    // The view is told the same frame size the camera ends up with.
    EXPECT_EQ(view.frameWidth, c.widthAfter);
    EXPECT_EQ(view.frameHeight, c.heightAfter);
    EXPECT_EQ(framework->Count("bind"), c.opens);
    // Whatever the result, a restart ends with the view resumed and the camera running.
    EXPECT_FALSE(view.suspended);
    EXPECT_EQ(view.log.back(), "resume");
    EXPECT_TRUE(cam.IsRunning());
}

constexpr RestartResult kDone = RestartResult::Done;
constexpr RestartResult kWidthNotDelivered = RestartResult::WidthNotDelivered;
constexpr RestartResult kViewCannotTakeWidth = RestartResult::ViewCannotTakeWidth;

// High quality asks for 640 and normal quality for 320. Each shortfall is reported and settled at
// the size that works. For RGB only, the third pass takes 320 although 640 was asked.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestartSelectedTest,
    testing::Values(
        RestartCase{"high quality, YUY2 at 640", Connecting({320, 640}), true, 640, kDone, 640, 480, 1},
        RestartCase{"normal quality", Connecting({320, 640}), false, 640, kDone, 320, 240, 1},
        RestartCase{"high quality, camera connects only at 320", Connecting({320}), true, 640, kWidthNotDelivered,
                    320, 240, 2},
        RestartCase{"high quality, view cannot hold 640", Connecting({320, 640}), true, 320, kViewCannotTakeWidth,
                    320, 240, 2},
        RestartCase{"normal quality, camera connects only at 640", Connecting({640}), false, 640, kWidthNotDelivered,
                    640, 480, 2},
        RestartCase{"high quality, RGB only: pass 3 settles for 320",
                    Connecting({320, 640}, {{"RGB", 320, 240}, {"RGB", 640, 480}}), true, 640, kWidthNotDelivered, 320,
                    240, 2}), CaseName());

TEST_F(CameraLogicTest, RestartSelectedOpensTheRowsPositionAndMendsAStaleRow)
{
    CCamera& cam = MakeCamera({Named("A"), Named("Dummy video device"), Named("B")});
    // The dummy device is left out, so row 1 is the device at framework position 2.
    ASSERT_EQ(cam.EnumerateDevices(), 2);
    EXPECT_EQ(cam.RestartSelected(1, false), RestartResult::Done);
    EXPECT_EQ(framework->log->front(), "bind 2");
    framework->log->clear();
    // The running chain at position 2 is stopped first; then the first row's device, at position
    // 0, is bound.
    EXPECT_EQ(cam.RestartSelected(5, false), RestartResult::Done); // past the list: the first row
    EXPECT_EQ(framework->log->front(), "stop 2");
    EXPECT_EQ(framework->log->at(1), "bind 0");
}

TEST_F(CameraLogicTest, RestartSelectedWithoutDevicesChangesNothing)
{
    CCamera& cam = MakeCamera({});
    EXPECT_EQ(cam.EnumerateDevices(), -1);
    // With no device list, a restart reports Done and touches neither the framework nor the view.
    EXPECT_EQ(cam.RestartSelected(0, true), RestartResult::Done);
    EXPECT_THAT(*framework->log, IsEmpty());
    EXPECT_THAT(view.log, IsEmpty());
}

TEST_F(CameraLogicTest, RestartWithDeviceSettlesForTheWidthTheCameraDelivers)
{
    CCamera& cam = MakeCamera({Connecting({320})});
    cam.EnumerateDevices();
    // High quality asks for 640, but this camera connects only at 320, and the camera settles for
    // that width.
    cam.RestartWithDevice(0, true);
    int width = 0;
    int height = 0;
    cam.GetSize(width, height);
    EXPECT_EQ(width, 320);
}

TEST_F(CameraLogicTest, StopCaptureSuspendsTheViewAndCanBeRepeated)
{
    CCamera& cam = MakeCamera({Named("A")});
    cam.EnumerateDevices();
    cam.RestartWithDevice(0, 0);
    ASSERT_FALSE(view.suspended);
    // Stopping suspends the view, stops the chain once, and sends one black frame to the consumer.
    cam.StopCapture();
    EXPECT_TRUE(view.suspended);
    EXPECT_FALSE(cam.IsRunning());
    EXPECT_EQ(framework->Count("stop"), 1);
    EXPECT_EQ(consumer.BlackFrames(), 1); // the sink went with the chain

    view.log.clear();
    // A second stop suspends the view again, but it neither stops a chain nor sends another black
    // frame.
    cam.StopCapture();
    EXPECT_THAT(view.log, ElementsAre("suspend"));
    EXPECT_EQ(framework->Count("stop"), 1);
    EXPECT_EQ(consumer.BlackFrames(), 1);
}

} // namespace

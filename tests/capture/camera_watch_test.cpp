// The camera's watch against a scripted capture framework: a live camera
// that fails is stopped and named once; the chosen camera runs whenever it is
// there (plugged in, or another camera stopped), another stands in while it
// is gone (said once) and gives way when it is back; a camera that failed
// while plugged in is not started again by itself, nor are cameras only
// pulled out a reason to start one; and a watch from inside an opening (its
// message box runs the event loop) leaves the chain alone.
#include "capture/camera.h"
#include "capture/capture_constants.h"
#include "fakes/fake_camera_view.h"
#include "fakes/message_recorder.h"
#include "fakes/recording_consumer.h"
#include "fakes/scripted_capture.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::vector<ScriptedCamera> Cameras(const std::vector<std::string>& names)
{
    std::vector<ScriptedCamera> cameras;
    for (const std::string& name : names) {
        ScriptedCamera camera;
        camera.name = name;
        cameras.push_back(camera);
    }
    return cameras;
}

struct WatchCase {
    const char* what;
    std::vector<std::string> before;
    const char* live;   // the camera opened first; "" none
    const char* wanted; // the camera the user chose
    // What happens: the live camera fails this way, or else the cameras become `after`.
    StreamFailure failure;
    std::vector<std::string> after;
    std::string message; // Watch's failure text
    const char* liveAfter; // "" none
    std::string standIn;   // Watch's text on a camera standing in for the chosen one
};

void PrintTo(const WatchCase& c, std::ostream* out) { *out << c.what; }

class CameraWatchLogicTest : public testing::TestWithParam<WatchCase> {
protected:
    CCamera& MakeCamera(const std::vector<std::string>& names)
    {
        auto scripted = std::make_unique<CScriptedCaptureFramework>(Cameras(names));
        framework = scripted.get();
        camera = std::make_unique<CCamera>(std::move(scripted), &consumer, &view, buffer.data(), buffer.size(),
                                           CaptureConst::kSmallWidth, CaptureConst::kSmallHeight);
        camera->EnumerateDevices();
        return *camera;
    }

    // The name of the live camera, or "" when none is live.
    std::string LiveName() const
    {
        if (!camera->IsLive())
            return "";
        const int row = camera->OpenRow();
        return row >= 0 ? camera->Device(row).name : "?";
    }

    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(CaptureConst::kFrameBufferBytes);
    CRecordingConsumer consumer;
    CFakeCameraView view;
    CMessageRecorder messages;
    CScriptedCaptureFramework* framework = nullptr;
    std::unique_ptr<CCamera> camera;
};

TEST_P(CameraWatchLogicTest, StopsNamesAndStartsAsItShould)
{
    const WatchCase& c = GetParam();
    CCamera& cam = MakeCamera(c.before);
    cam.SetWantedKey(std::string("key:") + c.wanted);
    if (*c.live) {
        cam.RestartSelected(cam.RowOfKey(std::string("key:") + c.live), false);
        ASSERT_TRUE(cam.IsLive());
    }
    if (c.failure != StreamFailure::None)
        framework->FailDevice(cam.Device(cam.OpenRow()).position, c.failure);
    else
        framework->SetCameras(Cameras(c.after));

    const CameraWatch watch = cam.Watch(false);
    EXPECT_EQ(watch.failure, c.message);
    EXPECT_EQ(LiveName(), c.liveAfter);
    EXPECT_EQ(watch.standIn, c.standIn);
    EXPECT_EQ(watch.started, *c.liveAfter && c.liveAfter != std::string(c.live));
    EXPECT_EQ(cam.IsRunning(), *c.liveAfter != '\0');
    if (!c.message.empty()) {
        EXPECT_GE(framework->Count("stop "), 1) << "the failed chain was not stopped";
        EXPECT_FALSE(view.suspended) << "the view must go on, showing the banner or the camera standing in";
        if (!*c.liveAfter) {
            EXPECT_FALSE(cam.StreamError().empty()) << "the reason stays readable";
        }
    }
    // Said once: the next look finds nothing new.
    const CameraWatch again = cam.Watch(false);
    EXPECT_TRUE(again.failure.empty());
    EXPECT_FALSE(again.listChanged);
    EXPECT_FALSE(again.started);
    EXPECT_TRUE(again.standIn.empty());
    EXPECT_EQ(LiveName(), c.liveAfter);
    EXPECT_EQ(cam.WantedKey(), std::string("key:") + c.wanted) << "a camera standing in is not the chosen one";
    EXPECT_TRUE(messages.messages.empty()) << "the watch shows nothing itself";
}

const StreamFailure kNoFailure = StreamFailure::None;

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraWatchLogicTest,
    testing::Values(
        WatchCase{"BusyCameraIsStopped", {"Cam A"}, "Cam A", "Cam A", StreamFailure::Busy, {},
                  "Cam A is used by another program.", "", ""},
        WatchCase{"UnpluggedByItsStreamTheOtherStandsIn", {"Cam A", "Cam B"}, "Cam B", "Cam B",
                  StreamFailure::Unplugged, {}, "Cam B was unplugged.", "Cam A",
                  "Cam A is used instead until Cam B is back."},
        WatchCase{"RefusedFormat", {"Cam A"}, "Cam A", "Cam A", StreamFailure::RefusedFormat, {},
                  "Cam A refused the picture format it was asked for.", "", ""},
        WatchCase{"AnyOtherErrorStartsNoOther", {"Cam A", "Cam B"}, "Cam A", "Cam A", StreamFailure::Stopped, {},
                  "Cam A stopped sending pictures.", "", ""},
        WatchCase{"GoneFromTheListTheOtherStandsIn", {"Cam A", "Cam B"}, "Cam A", "Cam A", kNoFailure, {"Cam B"},
                  "Cam A was unplugged.", "Cam B", "Cam B is used instead until Cam A is back."},
        WatchCase{"StandInThatFailsIsNotStartedAgain", {"Cam A"}, "Cam A", "Cam B", StreamFailure::Stopped, {},
                  "Cam A stopped sending pictures.", "", ""},
        WatchCase{"OtherCameraStoppingStartsTheChosenOne", {"Cam A", "Cam B"}, "Cam B", "Cam A",
                  StreamFailure::Stopped, {}, "Cam B stopped sending pictures.", "Cam A", ""},
        WatchCase{"ChosenBackTakesOverFromTheStandIn", {"Cam A"}, "Cam A", "Cam B", kNoFailure, {"Cam A", "Cam B"},
                  "", "Cam B", ""},
        WatchCase{"AnotherCameraLeavingKeepsTheLiveOne", {"Cam A", "Cam B"}, "Cam A", "Cam A", kNoFailure,
                  {"Cam A"}, "", "Cam A", ""},
        WatchCase{"ChosenCameraBackStarts", {}, "", "Cam B", kNoFailure, {"Cam A", "Cam B"}, "", "Cam B", ""},
        WatchCase{"FirstStandsInForAChosenOneNeverSeen", {}, "", "Cam C", kNoFailure, {"Cam A", "Cam B"}, "",
                  "Cam A", "Cam A is used instead."},
        WatchCase{"ChosenPulledOutWhileIdleTheOtherStandsIn", {"Cam A", "Cam B"}, "", "Cam B", kNoFailure,
                  {"Cam A"}, "", "Cam A", "Cam A is used instead until Cam B is back."},
        WatchCase{"OnlyPulledOutStartsNothing", {"Cam A", "Cam B"}, "", "Cam A", kNoFailure, {"Cam A"}, "", "",
                  ""},
        WatchCase{"PluggedInBesideTheLiveOneChangesNothing", {"Cam A"}, "Cam A", "Cam A", kNoFailure,
                  {"Cam B", "Cam A"}, "", "Cam A", ""}),
    CaseName());

TEST(CameraWatchReentryTest, AWatchDuringAnOpeningLeavesTheChainAlone)
{
    CMessageRecorder recorder; // under the hook below, for the messages after it
    std::vector<std::uint8_t> buffer(CaptureConst::kFrameBufferBytes);
    CRecordingConsumer consumer;
    CFakeCameraView view;
    std::vector<ScriptedCamera> cameras = Cameras({"Busy Cam"});
    cameras[0].startFailure = StreamFailure::Busy;
    auto owned = std::make_unique<CScriptedCaptureFramework>(cameras);
    CScriptedCaptureFramework& framework = *owned;
    CCamera camera(std::move(owned), &consumer, &view, buffer.data(), buffer.size(), CaptureConst::kSmallWidth,
                   CaptureConst::kSmallHeight);
    ASSERT_EQ(camera.EnumerateDevices(), 1);

    // The not-supported message box runs the event loop, and the owner's
    // watch with it, while a camera is plugged in.
    std::vector<CameraWatch> nested;
    std::vector<std::string> texts;
    const MessageHook previous = SetMessageHook([&](const std::string& text, const std::string&, MessageIcon) {
        texts.push_back(text);
        std::vector<ScriptedCamera> more = cameras;
        more.push_back(Cameras({"New Cam"})[0]);
        framework.SetCameras(more);
        nested.push_back(camera.Watch(false));
    });
    camera.RestartSelected(0, false);
    SetMessageHook(previous);

    ASSERT_FALSE(nested.empty());
    for (const CameraWatch& watch : nested) {
        EXPECT_FALSE(watch.listChanged);
        EXPECT_FALSE(watch.started);
    }
    EXPECT_EQ(framework.Count("bind 1"), 0) << "a camera was opened inside the opening";
    EXPECT_EQ(texts.front(), std::string(CaptureConst::kMsgNotSupportedDrivers) + "\n\nBusy Cam is used by another program.");
    // Once the opening is over, the watch hears of the new camera.
    const CameraWatch later = camera.Watch(false);
    EXPECT_TRUE(later.listChanged);
    EXPECT_TRUE(later.cameraAdded);
}

} // namespace

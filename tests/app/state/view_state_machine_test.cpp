// What the main window's view shows and why, driven by events alone: each
// state the window can be in is reached from a new window by the events that
// lead there, then one event, and the state after it and what the view is
// told are checked.
#include "app/view_state_machine.h"
#include "render/render_constants.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

using namespace ViewState;

namespace {

using Path = std::vector<Event>;

// Takes the path by value, so the constant it extends stays unchanged, and returns that copy with
// the new events added at its end; for example, Then(kLaidOut, {Event::StartUpAsked}) gives the
// three events FormLaidOut, FrameGateOpened, StartUpAsked.
Path Then(Path path, std::initializer_list<Event> more)
{
    path.insert(path.end(), more);
    return path;
}

// The states, each reached from a new window by the events that lead there.
const Path kWindowMade{};
// Layout starts the frame gate's timer, and FrameGateOpened stands for that timer firing. After
// these two events the window is still at Stage::WindowMade and takes frames.
const Path kLaidOut{Event::FormLaidOut, Event::FrameGateOpened};
// Each constant is built from the one above it. Namespace-scope objects in one file are
// initialised in the order they are written, so a path must be defined after the path it extends,
// and kRows must come after all of them.
const Path kAsked = Then(kLaidOut, {Event::StartUpAsked}); // the form not drawn yet
// The form's painting starts the asked start-up soon, and StartUpDue then begins the start-up
// work, which moves the stage to StartingUp.
const Path kStartingUp = Then(kAsked, {Event::FormPainted, Event::StartUpDue});
// With the camera opened the machine waits for GL: the stage is WaitingForGL, frames are held
// back, and the still is already StartUpPicture even though nothing is drawn yet.
const Path kWaitingForGL = Then(kStartingUp, {Event::CameraOpened});
// GLReady while the camera is live moves to Running with the start-up picture shown, and it starts
// both the camera watch and the picture's timer.
const Path kStartUpPicture = Then(kWaitingForGL, {Event::CameraLive, Event::GLReady});
// Here the camera is reported missing before GL is ready, so the start-up picture is drawn without
// the banner and the camera stays Down.
const Path kStartUpPictureNoCamera = Then(kStartingUp, {Event::NoCameraFound, Event::GLReady});
// Every state from here down branches from a running window: live, holding a snapshot, just
// switched or full screen, black after a loss, restarting, stopped, or closing.
const Path kLive = Then(kStartUpPicture, {Event::StartUpPictureTimeUp});
const Path kSnapshot = Then(kLive, {Event::SnapshotHeld});
const Path kJustSwitched = Then(kLive, {Event::FullScreenSwitchBegins, Event::FullScreenSwitchEnds});
const Path kFullScreen = Then(kJustSwitched, {Event::StillEnded});
const Path kBlack = Then(kLive, {Event::CameraLost});
const Path kRestarting = Then(kLive, {Event::CameraPaused});
const Path kStopped = Then(kStartingUp, {Event::CaptureFrameworkFailed});
const Path kClosing = Then(kLive, {Event::Closing});

// Builds a new machine and feeds it every event of the path. The Orders each event returns are
// dropped, so only the event under test has its orders checked. The machine is returned by value,
// so each row gets its own.
CViewStateMachine Reach(const Path& path)
{
    CViewStateMachine machine;
    for (Event event : path)
        machine.On(event);
    return machine;
}

// The state after an event and what the view is told.
struct After {
    // The first four fields are read from the machine's getters after the event; the other five
    // come from the Orders that event returned.
    Stage stage;
    Camera camera;
    Still still;
    bool fullScreen;
    // What the view draws, with the banner and the frame flag beside it.
    Shown shown;
    bool banner;
    bool framesToView;
    // A bit set of Start flags joined with |, so one event can start several things; kNoStarts
    // stands for none.
    unsigned starts;
    // This is 0 in most rows. kTick is used where drawing resumes after GL or a pause, and
    // kFirstTickWithoutCamera where the start-up picture is drawn at once with no camera.
    int renderTimerMs;

    // Compares all nine fields, so EXPECT_EQ can check a whole row at once. The PrintTo below then
    // shows both sides when they differ.
    bool operator==(const After& o) const
    {
        return stage == o.stage && camera == o.camera && still == o.still && fullScreen == o.fullScreen &&
               shown == o.shown && banner == o.banner && framesToView == o.framesToView && starts == o.starts &&
               renderTimerMs == o.renderTimerMs;
    }
};

// gtest finds this overload by argument-dependent lookup because it sits in the same namespace as
// After. It prints names through Name and StartNames, so a failure reads as states and flags
// rather than raw numbers.
void PrintTo(const After& a, std::ostream* out)
{
    *out << "{" << Name(a.stage) << ", camera " << Name(a.camera) << ", still " << Name(a.still)
         << (a.fullScreen ? ", full screen" : "") << " | shows " << Name(a.shown) << (a.banner ? " + banner" : "")
         << (a.framesToView ? ", frames to view" : ", frames held back") << ", starts " << StartNames(a.starts)
         << ", render timer " << a.renderTimerMs << "}";
}

// Puts the machine's state and the orders of one event into the same shape as a row's expected
// After, so the two can be compared with ==.
After Seen(const CViewStateMachine& machine, const Orders& orders)
{
    return {machine.GetStage(), machine.GetCamera(), machine.GetStill(), machine.FullScreen(), orders.shown,
            orders.banner,      orders.framesToView, orders.starts,       orders.renderTimerMs};
}

// One transition: reach `before` from a new window, apply `event` once, and expect `after`.
struct Row {
    // This is also used as the test's name, so it must be unique among the rows and made of
    // letters and digits only.
    const char* what;
    Path before;
    Event event;
    After after;
};

// Prints only the name, so gtest does not dump the whole path and expectation when it names a
// failing parameter.
void PrintTo(const Row& row, std::ostream* out) { *out << row.what; }

// These names give the positional bool and int fields of After a meaning, so each row can be read
// without counting its fields.
constexpr unsigned kNoStarts = Start::kNone;
// One render period, the interval the render timer is set to when drawing resumes.
constexpr int kTick = RenderConst::kRenderPeriodMs;
constexpr int kFirstTickWithoutCamera = RenderConst::kFirstTickWithoutCameraMs;
constexpr bool kWindowed = false;
constexpr bool kFull = true;
constexpr bool kNoBanner = false;
constexpr bool kBanner = true;
constexpr bool kHeldBack = false;
constexpr bool kToView = true;

// Each group starts from the path its heading names. Some rows lead to a state that only a
// combination of events reaches, such as two RecordAsked events or a Closing before a switch ends.
const Row kRows[] = {
    // ---------------------------------------------------------------- start-up
    {"LaidOutFormLetsFramesInSoon", kWindowMade, Event::FormLaidOut,
     {Stage::WindowMade, Camera::NotOpen, Still::None, kWindowed, Shown::Nothing, kNoBanner, kHeldBack,
      Start::kFrameGateTimer, 0}},
    {"FirstActivationWaitsForTheFormsDrawing", kLaidOut, Event::StartUpAsked,
     {Stage::StartUpAsked, Camera::NotOpen, Still::None, kWindowed, Shown::Nothing, kNoBanner, kHeldBack,
      Start::kPaintWait, 0}},
    {"ActivationAfterTheDrawingStartsSoon", Then(kLaidOut, {Event::FormPainted}), Event::StartUpAsked,
     {Stage::StartUpAsked, Camera::NotOpen, Still::None, kWindowed, Shown::Nothing, kNoBanner, kHeldBack,
      Start::kStartUpSoon, 0}},
    {"DrawingStartsTheAskedStartUp", kAsked, Event::FormPainted,
     {Stage::StartUpAsked, Camera::NotOpen, Still::None, kWindowed, Shown::Nothing, kNoBanner, kHeldBack,
      Start::kStartUpSoon, 0}},
    {"DrawingBeforeAnyActivationStartsNothing", kLaidOut, Event::FormPainted,
     {Stage::WindowMade, Camera::NotOpen, Still::None, kWindowed, Shown::Nothing, kNoBanner, kHeldBack, kNoStarts,
      0}},
    {"NoDrawingInTimeStartsAnyway", kAsked, Event::StartUpDue,
     {Stage::StartingUp, Camera::NotOpen, Still::None, kWindowed, Shown::Nothing, kNoBanner, kHeldBack,
      Start::kStartUpWork, 0}},
    {"StartUpRunsOnce", kStartingUp, Event::StartUpDue,
     {Stage::StartingUp, Camera::NotOpen, Still::None, kWindowed, Shown::Nothing, kNoBanner, kHeldBack, kNoStarts,
      0}},
    {"LaterActivationChangesNothing", kLive, Event::StartUpAsked,
     {Stage::Running, Camera::Live, Still::None, kWindowed, Shown::CameraPicture, kNoBanner, kToView, kNoStarts, 0}},
    {"CaptureFrameworkFailureStopsWithoutAView", kStartingUp, Event::CaptureFrameworkFailed,
     {Stage::Stopped, Camera::NotOpen, Still::None, kWindowed, Shown::Nothing, kNoBanner, kHeldBack, kNoStarts, 0}},
    {"StoppedStartUpIgnoresGL", kStopped, Event::GLReady,
     {Stage::Stopped, Camera::NotOpen, Still::None, kWindowed, Shown::Nothing, kNoBanner, kHeldBack, kNoStarts, 0}},
    {"NoCameraDrawsTheStartUpPictureAtOnceWithoutTheBanner", kStartingUp, Event::NoCameraFound,
     {Stage::Running, Camera::Down, Still::StartUpPicture, kWindowed, Shown::StartUpPicture, kNoBanner, kToView,
      Start::kCameraWatch, kFirstTickWithoutCamera}},
    {"OpenedCameraWaitsForGLWithFramesHeldBack", kStartingUp, Event::CameraOpened,
     {Stage::WaitingForGL, Camera::NotOpen, Still::StartUpPicture, kWindowed, Shown::Nothing, kNoBanner, kHeldBack,
      kNoStarts, 0}},
    {"GLReadyShowsTheStartUpPicture", Then(kWaitingForGL, {Event::CameraLive}), Event::GLReady,
     {Stage::Running, Camera::Live, Still::StartUpPicture, kWindowed, Shown::StartUpPicture, kNoBanner, kToView,
      Start::kCameraWatch | Start::kStartUpPictureTimer, kTick}},
    {"CameraThatDidNotOpenEndsTheStartUpPictureBeforeItShows", kWaitingForGL, Event::CameraNotLive,
     {Stage::WaitingForGL, Camera::Down, Still::None, kWindowed, Shown::Nothing, kBanner, kHeldBack,
      Start::kAbandonCountdown, 0}},
    {"GLReadyWithACameraThatDidNotOpenShowsTheBanner", Then(kWaitingForGL, {Event::CameraNotLive}), Event::GLReady,
     {Stage::Running, Camera::Down, Still::None, kWindowed, Shown::Black, kBanner, kToView, Start::kCameraWatch,
      kTick}},
    {"GLReadyWithoutCameraStartsThePicturesTime", Then(kStartingUp, {Event::NoCameraFound}), Event::GLReady,
     {Stage::Running, Camera::Down, Still::StartUpPicture, kWindowed, Shown::StartUpPicture, kNoBanner, kToView,
      Start::kStartUpPictureTimer, 0}},
    {"WatchFindingNoCameraKeepsTheStartUpPicture", kStartUpPictureNoCamera, Event::CameraNotLive,
     {Stage::Running, Camera::Down, Still::StartUpPicture, kWindowed, Shown::StartUpPicture, kNoBanner, kToView,
      kNoStarts, 0}},
    {"StartUpPictureTimeUpGoesLive", kStartUpPicture, Event::StartUpPictureTimeUp,
     {Stage::Running, Camera::Live, Still::None, kWindowed, Shown::CameraPicture, kNoBanner, kToView, kNoStarts, 0}},
    {"StartUpPictureTimeUpWithoutCameraGoesBlack", kStartUpPictureNoCamera, Event::StartUpPictureTimeUp,
     {Stage::Running, Camera::Down, Still::None, kWindowed, Shown::Black, kBanner, kToView, kNoStarts, 0}},
    {"UnfrozenStartUpPictureIsOver", kStartUpPicture, Event::StillEnded,
     {Stage::Running, Camera::Live, Still::None, kWindowed, Shown::CameraPicture, kNoBanner, kToView, kNoStarts, 0}},
    {"RestartKeepsTheRestOfTheStartUpPicture", Then(kStartUpPicture, {Event::CameraPaused}), Event::CameraResumed,
     {Stage::Running, Camera::Live, Still::StartUpPicture, kWindowed, Shown::StartUpPicture, kNoBanner, kToView,
      kNoStarts, kTick}},
    {"StartUpPictureTimeUpDuringARestart", Then(kStartUpPicture, {Event::CameraPaused}),
     Event::StartUpPictureTimeUp,
     {Stage::Running, Camera::Live, Still::None, kWindowed, Shown::Nothing, kNoBanner, kToView, kNoStarts, 0}},
    {"RestartWhileWaitingForGLDrawsNothingYet", Then(kWaitingForGL, {Event::CameraPaused}), Event::CameraResumed,
     {Stage::WaitingForGL, Camera::NotOpen, Still::StartUpPicture, kWindowed, Shown::Nothing, kNoBanner, kHeldBack,
      kNoStarts, 0}},

    // ---------------------------------------------------------------- camera
    {"CameraLostDuringTheStartUpPictureEndsIt", kStartUpPicture, Event::CameraLost,
     {Stage::Running, Camera::Down, Still::None, kWindowed, Shown::Black, kBanner, kToView, Start::kAbandonCountdown,
      0}},
    {"RestartFindingNoCameraEndsTheStartUpPicture", kStartUpPicture, Event::CameraNotLive,
     {Stage::Running, Camera::Down, Still::None, kWindowed, Shown::Black, kBanner, kToView, Start::kAbandonCountdown,
      0}},
    {"CameraPluggedInDuringTheStartUpPictureKeepsIt", kStartUpPictureNoCamera, Event::CameraLive,
     {Stage::Running, Camera::Live, Still::StartUpPicture, kWindowed, Shown::StartUpPicture, kNoBanner, kToView,
      kNoStarts, 0}},
    {"CameraLostWhileLive", kLive, Event::CameraLost,
     {Stage::Running, Camera::Down, Still::None, kWindowed, Shown::Black, kBanner, kToView, Start::kAbandonCountdown,
      0}},
    {"CameraLostDuringASnapshotFreeze", kSnapshot, Event::CameraLost,
     {Stage::Running, Camera::Down, Still::Snapshot, kWindowed, Shown::StillPicture, kBanner, kToView,
      Start::kAbandonCountdown, 0}},
    {"CameraLostInFullScreen", kFullScreen, Event::CameraLost,
     {Stage::Running, Camera::Down, Still::None, kFull, Shown::Black, kBanner, kToView, Start::kAbandonCountdown, 0}},
    {"CameraLostWhileRecording", kLive, Event::CameraLostWhileRecording,
     {Stage::Running, Camera::Down, Still::None, kWindowed, Shown::Black, kBanner, kToView,
      Start::kAbandonCountdown | Start::kEndRecording, 0}},
    {"RestartThatFoundNoCamera", kLive, Event::CameraNotLive,
     {Stage::Running, Camera::Down, Still::None, kWindowed, Shown::Black, kBanner, kToView, Start::kAbandonCountdown,
      0}},
    {"WatchFindingStillNoCameraEndsNothing", kBlack, Event::CameraNotLive,
     {Stage::Running, Camera::Down, Still::None, kWindowed, Shown::Black, kBanner, kToView, kNoStarts, 0}},
    {"CameraBackAfterItsLoss", kBlack, Event::CameraLive,
     {Stage::Running, Camera::Live, Still::None, kWindowed, Shown::CameraPicture, kNoBanner, kToView, kNoStarts, 0}},
    {"RestartSuspendsTheView", kLive, Event::CameraPaused,
     {Stage::Running, Camera::Live, Still::None, kWindowed, Shown::Nothing, kNoBanner, kToView, kNoStarts, 0}},
    {"ResumeDrawsAgain", kRestarting, Event::CameraResumed,
     {Stage::Running, Camera::Live, Still::None, kWindowed, Shown::CameraPicture, kNoBanner, kToView, kNoStarts,
      kTick}},

    // ---------------------------------------------------------------- holds
    {"SnapshotHoldsThePicture", kLive, Event::SnapshotHeld,
     {Stage::Running, Camera::Live, Still::Snapshot, kWindowed, Shown::StillPicture, kNoBanner, kToView, kNoStarts,
      0}},
    {"SnapshotDuringTheStartUpPictureEndsIt", kStartUpPicture, Event::SnapshotHeld,
     {Stage::Running, Camera::Live, Still::Snapshot, kWindowed, Shown::StillPicture, kNoBanner, kToView, kNoStarts,
      0}},
    {"SnapshotFreezeRunsOut", kSnapshot, Event::StillEnded,
     {Stage::Running, Camera::Live, Still::None, kWindowed, Shown::CameraPicture, kNoBanner, kToView, kNoStarts, 0}},
    {"RestartEndsASnapshotFreeze", Then(kSnapshot, {Event::CameraPaused}), Event::CameraResumed,
     {Stage::Running, Camera::Live, Still::None, kWindowed, Shown::CameraPicture, kNoBanner, kToView, kNoStarts,
      kTick}},
    {"SwitchSuspendsTheView", kLive, Event::FullScreenSwitchBegins,
     {Stage::Running, Camera::Live, Still::SetUp, kWindowed, Shown::Nothing, kNoBanner, kToView, kNoStarts, 0}},
    {"SwitchedWindowHoldsForItsSetUp", Then(kLive, {Event::FullScreenSwitchBegins}), Event::FullScreenSwitchEnds,
     {Stage::Running, Camera::Live, Still::SetUp, kFull, Shown::StillPicture, kNoBanner, kToView, kNoStarts, kTick}},
    {"SwitchEndsTheStartUpPicture", kStartUpPicture, Event::FullScreenSwitchBegins,
     {Stage::Running, Camera::Live, Still::SetUp, kWindowed, Shown::Nothing, kNoBanner, kToView, kNoStarts, 0}},
    {"SwitchEndsASnapshotFreeze", kSnapshot, Event::FullScreenSwitchBegins,
     {Stage::Running, Camera::Live, Still::SetUp, kWindowed, Shown::Nothing, kNoBanner, kToView, kNoStarts, 0}},
    {"SwitchBackToTheWindow", Then(kFullScreen, {Event::FullScreenSwitchBegins}), Event::FullScreenSwitchEnds,
     {Stage::Running, Camera::Live, Still::SetUp, kWindowed, Shown::StillPicture, kNoBanner, kToView, kNoStarts,
      kTick}},

    // ---------------------------------------------------------------- recording
    {"RecordingStartsAtOnceOverTheCamerasPicture", kLive, Event::RecordAsked,
     {Stage::Running, Camera::Live, Still::None, kWindowed, Shown::CameraPicture, kNoBanner, kToView,
      Start::kStartRecording, 0}},
    {"RecordingOverASnapshotFreezeStartsAtOnce", kSnapshot, Event::RecordAsked,
     {Stage::Running, Camera::Live, Still::Snapshot, kWindowed, Shown::StillPicture, kNoBanner, kToView,
      Start::kStartRecording, 0}},
    {"NoRecordingWithoutACamera", kBlack, Event::RecordAsked,
     {Stage::Running, Camera::Down, Still::None, kWindowed, Shown::Black, kBanner, kToView, kNoStarts, 0}},
    {"RecordingAskedOverTheStartUpPictureWaits", kStartUpPicture, Event::RecordAsked,
     {Stage::Running, Camera::Live, Still::StartUpPicture, kWindowed, Shown::StartUpPicture, kNoBanner, kToView,
      kNoStarts, 0}},
    {"WaitingRecordingStartsWhenTheStartUpPictureGoes", Then(kStartUpPicture, {Event::RecordAsked}),
     Event::StartUpPictureTimeUp,
     {Stage::Running, Camera::Live, Still::None, kWindowed, Shown::CameraPicture, kNoBanner, kToView,
      Start::kStartRecording, 0}},
    {"AskingTwiceOverTheStartUpPictureTakesItBack", Then(kStartUpPicture, {Event::RecordAsked, Event::RecordAsked}),
     Event::StartUpPictureTimeUp,
     {Stage::Running, Camera::Live, Still::None, kWindowed, Shown::CameraPicture, kNoBanner, kToView, kNoStarts, 0}},
    {"WaitingRecordingWaitsOutASwitchThatEndedThePicture",
     Then(kStartUpPicture, {Event::RecordAsked, Event::FullScreenSwitchBegins}), Event::FullScreenSwitchEnds,
     {Stage::Running, Camera::Live, Still::SetUp, kFull, Shown::StillPicture, kNoBanner, kToView, kNoStarts, kTick}},
    {"WaitingRecordingStartsAfterThatSwitch",
     Then(kStartUpPicture, {Event::RecordAsked, Event::FullScreenSwitchBegins, Event::FullScreenSwitchEnds}),
     Event::StillEnded,
     {Stage::Running, Camera::Live, Still::None, kFull, Shown::CameraPicture, kNoBanner, kToView,
      Start::kStartRecording, 0}},
    {"CameraLostOverTheStartUpPictureTakesTheWaitingRecordingBack",
     Then(kStartUpPicture, {Event::RecordAsked, Event::CameraLost, Event::CameraLive}), Event::StartUpPictureTimeUp,
     {Stage::Running, Camera::Live, Still::None, kWindowed, Shown::CameraPicture, kNoBanner, kToView, kNoStarts, 0}},
    {"NoWaitingRecordingStartsAfterClosing", Then(kStartUpPicture, {Event::RecordAsked, Event::Closing}),
     Event::StartUpPictureTimeUp,
     {Stage::Running, Camera::Live, Still::None, kWindowed, Shown::Nothing, kNoBanner, kHeldBack, kNoStarts, 0}},

    // ---------------------------------------------------------------- close
    {"ClosingSuspendsTheViewAndHoldsFramesBack", kLive, Event::Closing,
     {Stage::Running, Camera::Live, Still::None, kWindowed, Shown::Nothing, kNoBanner, kHeldBack, kNoStarts, 0}},
    {"NothingStartsOrEndsAfterClosing", kClosing, Event::CameraLostWhileRecording,
     {Stage::Running, Camera::Down, Still::None, kWindowed, Shown::Nothing, kBanner, kHeldBack, kNoStarts, 0}},
    {"NoStartUpAfterClosing", Then(kLaidOut, {Event::Closing}), Event::StartUpAsked,
     {Stage::WindowMade, Camera::NotOpen, Still::None, kWindowed, Shown::Nothing, kNoBanner, kHeldBack, kNoStarts,
      0}},
    {"LeavingFullScreenAtCloseDrawsNothing", Then(kFullScreen, {Event::Closing, Event::FullScreenSwitchBegins}),
     Event::FullScreenSwitchEnds,
     {Stage::Running, Camera::Live, Still::SetUp, kWindowed, Shown::Nothing, kNoBanner, kHeldBack, kNoStarts, 0}},
};

// An empty fixture: each test gets its Row through GetParam.
class ViewStateTransitionTest : public testing::TestWithParam<Row> {};

TEST_P(ViewStateTransitionTest, LeadsToItsStateAndTellsTheView)
{
    const Row& row = GetParam();
    // The machine is built fresh for each row, so no state carries over from one row to the next.
    CViewStateMachine machine = Reach(row.before);
    // Only the orders of this single event are checked. State changes the path made earlier show
    // up only through the getters.
    const Orders orders = machine.On(row.event);
    // The event's name is added to the failure message, because the row's name alone does not
    // always say which event was fed.
    EXPECT_EQ(row.after, Seen(machine, orders)) << "on " << Name(row.event);
}

// The name generator turns each row's `what` into the test's name, which gtest requires to be
// unique and made of identifier characters.
INSTANTIATE_TEST_SUITE_P(Events, ViewStateTransitionTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.what); });

// A camera that stops is reported by the camera watch in this order: the
// chain is stopped (the view paused), the view resumed, then the loss told.
// Whatever was going on, the banner is up at once on a black picture (the
// restart ended a snapshot's hold; the start-up picture gives way to the
// banner), and the start-up picture's time running out later brings nothing
// back.
struct StopCase {
    // The name used as the test's name suffix.
    const char* what;
    // The state the camera stops in.
    Path before;
    // CameraLost, or CameraLostWhileRecording for the recording case.
    Event lost;
    // The Start flags expected on the loss itself, for example kAbandonCountdown | kEndRecording
    // while recording.
    unsigned starts;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.what; }

// Each case runs the same four events from a different state, following the order the comment
// above the struct describes.
class CameraStopTest : public testing::TestWithParam<StopCase> {};

TEST_P(CameraStopTest, BannerAtOnceOnBlack)
{
    const StopCase& c = GetParam();
    CViewStateMachine machine = Reach(c.before);
    // Recorded before the stop, so the final check can confirm that a loss leaves the window in
    // the mode it was in.
    const bool fullScreen = machine.FullScreen();
    // Now() gives the orders for the current state without feeding a new event.
    machine.On(Event::CameraPaused);
    EXPECT_EQ(Shown::Nothing, machine.Now().shown) << "the view draws nothing while the chain stops";
    machine.On(Event::CameraResumed);
    // The loss is reported after the resume, the order the camera watch uses; only these orders
    // are checked for the immediate banner and black picture.
    const Orders atOnce = machine.On(c.lost);
    EXPECT_EQ(Shown::Black, atOnce.shown);
    EXPECT_TRUE(atOnce.banner);
    EXPECT_EQ(c.starts, atOnce.starts) << StartNames(atOnce.starts);

    // Sent even in the cases that never showed the start-up picture. It must not bring a picture
    // back or take the banner down.
    const Orders later = machine.On(Event::StartUpPictureTimeUp);
    EXPECT_EQ(Shown::Black, later.shown);
    EXPECT_TRUE(later.banner);
    EXPECT_EQ(fullScreen, machine.FullScreen());
}

// Every case expects kAbandonCountdown; only the recording case also expects kEndRecording.
INSTANTIATE_TEST_SUITE_P(
    Watch, CameraStopTest,
    testing::Values(
        StopCase{"DuringTheStartUpPicture", kStartUpPicture, Event::CameraLost, Start::kAbandonCountdown},
        StopCase{"DuringASnapshotFreeze", kSnapshot, Event::CameraLost, Start::kAbandonCountdown},
        StopCase{"InFullScreen", kFullScreen, Event::CameraLost, Start::kAbandonCountdown},
        StopCase{"RightAfterTheFullScreenSwitch", kJustSwitched, Event::CameraLost, Start::kAbandonCountdown},
        StopCase{"WhileRecording", kLive, Event::CameraLostWhileRecording, Start::kAbandonCountdown | Start::kEndRecording}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.what); });

// Who ends a hold, how long the view's own GL set-up holds the picture, and
// whether a camera restart keeps the texture: all follow from why the
// picture is still. While the start-up picture shows, a set-up must not end
// it by the view's own timer, and a restart at the same size must not wipe it.
TEST(ViewStateHoldTest, HoldFollowsWhyThePictureIsStill)
{
    // One state, with the kind of hold the view is told about, the view's set-up hold in
    // milliseconds, and whether a restart keeps the texture.
    struct HoldCase {
        const char* what;
        Path path;
        Hold hold;
        int setUpHoldMs;
        bool keepTexture;
    };
    // Only waiting for GL and the start-up picture (also while it restarts) hold until told, use
    // kHoldUntilUnfrozen, and keep the texture. Every other case uses kLaterSetUpFreezeMs and lets
    // the texture go.
    const HoldCase cases[] = {
        {"window made", kWindowMade, Hold::None, RenderConst::kLaterSetUpFreezeMs, false},
        {"waiting for GL", kWaitingForGL, Hold::UntilTold, RenderConst::kHoldUntilUnfrozen, true},
        {"start-up picture", kStartUpPicture, Hold::UntilTold, RenderConst::kHoldUntilUnfrozen, true},
        {"start-up picture, restarting", Then(kStartUpPicture, {Event::CameraPaused}), Hold::UntilTold,
         RenderConst::kHoldUntilUnfrozen, true},
        {"live", kLive, Hold::None, RenderConst::kLaterSetUpFreezeMs, false},
        {"snapshot", kSnapshot, Hold::ByView, RenderConst::kLaterSetUpFreezeMs, false},
        {"switching", Then(kStartUpPicture, {Event::FullScreenSwitchBegins}), Hold::ByView,
         RenderConst::kLaterSetUpFreezeMs, false},
        {"just switched", kJustSwitched, Hold::ByView, RenderConst::kLaterSetUpFreezeMs, false},
    };
    for (const HoldCase& c : cases) {
        // SCOPED_TRACE adds the case's name to any failure inside this loop pass.
        SCOPED_TRACE(c.what);
        // Reach returns a temporary machine, and its current orders are read at once.
        const Orders orders = Reach(c.path).Now();
        // Both holds are compared as names, so a failure prints readable names instead of enum
        // values.
        EXPECT_EQ(Name(c.hold), std::string(Name(orders.hold)));
        EXPECT_EQ(c.setUpHoldMs, orders.setUpHoldMs);
        EXPECT_EQ(c.keepTexture, orders.keepTexture);
    }
}

// The no-camera flag follows the camera; the banner follows it too, but is
// never drawn over the start-up picture, whose wordmark it would cover.
TEST(ViewStateBannerTest, NeverOverTheStartUpPicture)
{
    // A state, with the expected no-camera flag and banner in that state.
    struct BannerCase {
        const char* what;
        Path path;
        bool noCamera;
        bool banner;
    };
    // A camera that is missing is flagged in all the cases below it, but the banner stays off
    // until the start-up picture's time is up. A snapshot taken before a loss still gets the
    // banner.
    const BannerCase cases[] = {
        {"start-up picture without a camera", kStartUpPictureNoCamera, true, false},
        {"its time up", Then(kStartUpPictureNoCamera, {Event::StartUpPictureTimeUp}), true, true},
        {"start-up picture of a camera", kStartUpPicture, false, false},
        {"camera lost", kBlack, true, true},
        {"snapshot of a camera since lost", Then(kSnapshot, {Event::CameraLost}), true, true},
    };
    for (const BannerCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Orders orders = Reach(c.path).Now();
        EXPECT_EQ(c.noCamera, orders.noCamera);
        EXPECT_EQ(c.banner, orders.banner);
    }
}

// Camera frames reach the frame buffer a moment after the form's first
// layout, whether or not the start-up has run, and stay let in.
TEST(ViewStateFrameGateTest, FramesAreAcceptedOnceTheGateOpensAndStaySo)
{
    // The same machine is fed every step, so the test checks that once the frame gate is open it
    // stays open.
    CViewStateMachine machine;
    // Layout alone only starts the gate's timer; frames are not accepted yet.
    EXPECT_FALSE(machine.On(Event::FormLaidOut).framesAccepted);
    EXPECT_TRUE(machine.On(Event::FrameGateOpened).framesAccepted);
    // A second layout must not start the gate's timer again.
    EXPECT_EQ(kNoStarts, machine.On(Event::FormLaidOut).starts) << "the gate opens once";
    // The path replays FormLaidOut and FrameGateOpened on the already open gate, then runs the
    // start-up, GL, a pause and Closing. Frames must stay accepted through all of it, closing
    // included.
    for (Event event : Then(kStartingUp, {Event::CameraOpened, Event::CameraLive, Event::GLReady,
                                          Event::CameraPaused, Event::Closing}))
        EXPECT_TRUE(machine.On(event).framesAccepted) << Name(event);
}

TEST(ViewStateAutoFullScreenTest, SwitchesOnceGLIsReadyWithOrWithoutCamera)
{
    // Two paths that stop just before GLReady: one with a live camera and one with no camera
    // found.
    for (const Path& path : {Then(kWaitingForGL, {Event::CameraLive}), Then(kStartingUp, {Event::NoCameraFound})}) {
        CViewStateMachine machine;
        // Set before any event, so the switch is wanted from the start.
        machine.SetAutoFullScreen(true);
        for (Event event : path)
            EXPECT_FALSE(machine.On(event).starts & Start::kFullScreen) << "before GL is ready: " << Name(event);
        // Only the first GLReady asks for the switch; the next one must not ask again.
        EXPECT_TRUE(machine.On(Event::GLReady).starts & Start::kFullScreen);
        EXPECT_FALSE(machine.On(Event::GLReady).starts & Start::kFullScreen) << "once only";
    }
    // A machine whose auto full screen is not set must never ask for the switch.
    CViewStateMachine windowed = Reach(kWaitingForGL);
    EXPECT_FALSE(windowed.On(Event::GLReady).starts & Start::kFullScreen);
}

TEST(ViewStateStartUpTest, DoneOnceItsWorkBeganAndFinishedOnceRunningOrStopped)
{
    struct Case {
        // A pointer to one of the path constants, so the table does not copy each vector.
        const Path* path;
        bool done;
        bool finished;
    };
    // Done turns true from StartingUp on; finished turns true only once the stage is running, with
    // or without a camera, or stopped.
    for (const Case& c : {Case{&kAsked, false, false}, Case{&kStartingUp, true, false},
                          Case{&kWaitingForGL, true, false}, Case{&kStartUpPicture, true, true},
                          Case{&kStartUpPictureNoCamera, true, true}, Case{&kStopped, true, true}}) {
        const CViewStateMachine machine = Reach(*c.path);
        // Traced with the stage's name, so a failure names the state instead of an index.
        SCOPED_TRACE(Name(machine.GetStage()));
        EXPECT_EQ(c.done, machine.StartUpDone());
        EXPECT_EQ(c.finished, machine.StartUpFinished());
    }
}

} // namespace

// What the main window's view shows, and why, from the window's creation to
// its close: one state machine, the one place that answers "why is the
// picture black?" (or still, or not drawn at all).
//
// It is pure: events in, orders out. It makes no toolkit, GL or camera call;
// the main window feeds it what happened and applies what it orders to the
// view, the camera link, the capture state and its own timers
// (main_frame_view_state.cpp). Every transition is in the one switch of
// CViewStateMachine::On().
//
// The state has four parts, each small:
//   stage   how far the window's life has come (window made ... running);
//   camera  the camera as last heard of (not open, live, down);
//   still   why the picture is held still (start-up picture, snapshot, the
//           moment after a full-screen switch), if it is;
//   flags   a camera restart under way (paused), a full-screen switch under
//           way, full screen, closing.
// What the view shows follows from them (Orders::shown):
//   nothing         before the start-up has made and set up the view's
//                   window, while a camera restarts or the window switches
//                   to or from full screen, after a failed start and at close;
//   start-up picture for its 4.5 s (a camera restart keeps the rest of it; a
//                   full-screen switch, a snapshot, the test's unfreeze or
//                   the camera failing ends it), without the banner;
//   still picture   a snapshot's 3 s, or the 0.5 s after a switch; a camera
//                   restart ends either;
//   camera picture  once nothing holds the picture and a camera is live;
//   black           when no camera is live and nothing holds the picture, with
//                   the no-camera banner over it.
#pragma once

#include <string>

namespace ViewState {

enum class Stage {
    WindowMade,   // created; the start-up has not been asked for
    StartUpAsked, // activated or shown: the start-up waits for the form's first drawing (at most 500 ms)
    StartingUp,   // the capture framework, the device list and the chosen camera are being opened
    WaitingForGL, // the view's window is made; its GL context is not ready yet
    Running,      // the start-up is over: the view draws and the camera is watched
    Stopped,      // the capture framework could not start: no view, nothing drawn
};

enum class Camera {
    NotOpen, // the start-up has not opened one yet
    Live,    // delivers pictures
    Down,    // none found, none could be opened, or the live one stopped
};

// Why the picture is held still.
enum class Still {
    None,
    StartUpPicture, // until its time is up (the main window times it)
    Snapshot,       // a picture was taken: the view's own 3 s
    SetUp,          // a full-screen switch made the window again: the view's own 0.5 s
};

enum class Event {
    // The form's first layout: frames are let in a moment later.
    FormLaidOut,
    FrameGateOpened,
    // The window was activated or shown; its form was drawn the first time;
    // the start-up is due (after the drawing, or after waiting for it in vain).
    StartUpAsked,
    FormPainted,
    StartUpDue,
    // What the start-up found.
    CaptureFrameworkFailed,
    NoCameraFound,
    CameraOpened, // the chosen camera was opened (live or not); the view's window is made next
    GLReady,      // the view's GL context is ready (or the wait for it gave up)
    StartUpPictureTimeUp,
    // The camera as the start-up and each camera watch find it.
    CameraLive,
    CameraNotLive,
    // The live camera stopped (a failure, its end, unplugged): told once.
    CameraLost,
    CameraLostWhileRecording,
    // A camera restart: the view pauses, and resumes when the chain runs again.
    CameraPaused,
    CameraResumed,
    // A snapshot was taken and the view holds it; the view took frames again
    // (its own hold ran out, or it was told to).
    SnapshotHeld,
    StillEnded,
    // R (or the menu) asked for a recording to start.
    RecordAsked,
    FullScreenSwitchBegins,
    FullScreenSwitchEnds,
    Closing,
};

// What the view shows (see the top of this file).
enum class Shown { Nothing, StartUpPicture, StillPicture, CameraPicture, Black };

// Who ends the picture's hold.
enum class Hold {
    None,     // frames are taken
    UntilTold, // the start-up picture: the main window unfreezes the view when its time is up
    ByView,   // a snapshot's or a set-up's: the view's own timer ends it
};

// One-shot orders: what to start or end on the transition that gives them.
namespace Start {
constexpr unsigned kNone = 0;
constexpr unsigned kFrameGateTimer = 1u << 0;     // let frames in after kFramesAcceptedMs
constexpr unsigned kPaintWait = 1u << 1;          // wait for the form's first drawing, at most kStartUpPaintWaitMs
constexpr unsigned kStartUpSoon = 1u << 2;        // run the start-up once the event loop is back
constexpr unsigned kStartUpWork = 1u << 3;        // run the start-up's work now
constexpr unsigned kStartUpPictureTimer = 1u << 4; // the start-up picture's time begins
constexpr unsigned kCameraWatch = 1u << 5;        // watch the camera from now on
constexpr unsigned kFullScreen = 1u << 6;         // switch to full screen (AutoFullScreen)
constexpr unsigned kAbandonCountdown = 1u << 7;   // a picture countdown ends without a picture
constexpr unsigned kEndRecording = 1u << 8;       // a recording ends with the camera's last picture, kept
constexpr unsigned kStartRecording = 1u << 9;     // a recording starts (the camera live, nothing start-up left)
} // namespace Start

struct Orders {
    Shown shown = Shown::Nothing;
    Hold hold = Hold::None;
    // No camera is live (the capture state's no-camera flag)...
    bool noCamera = false;
    // ...and the no-camera banner is drawn over the picture.
    bool banner = false;
    // The camera writes its frames into the frame buffer...
    bool framesAccepted = false;
    // ...and hands them on to the view.
    bool framesToView = false;
    // A camera restart at the same frame size keeps the video texture (it
    // holds the start-up picture).
    bool keepTexture = false;
    // How long a GL set-up of the view's window holds the picture.
    int setUpHoldMs = 0;
    // Start the render tick after this long (0: leave it as it is).
    int renderTimerMs = 0;
    unsigned starts = Start::kNone;

    // The view takes nothing and draws nothing.
    bool Suspended() const { return shown == Shown::Nothing; }
    bool operator==(const Orders& other) const;
};

const char* Name(Stage stage);
const char* Name(Camera camera);
const char* Name(Still still);
const char* Name(Event event);
const char* Name(Shown shown);
const char* Name(Hold hold);
// "kPaintWait|kCameraWatch", or "none".
std::string StartNames(unsigned starts);

} // namespace ViewState

class CViewStateMachine {
public:
    // The full-screen setting: the view switches to full screen as soon as
    // its GL context is ready at start-up.
    void SetAutoFullScreen(bool on) { autoFullScreen_ = on; }

    // The one transition function.
    ViewState::Orders On(ViewState::Event event);
    // The orders of the state as it is, with nothing to start.
    ViewState::Orders Now() const { return Derive(ViewState::Start::kNone, 0); }

    ViewState::Stage GetStage() const { return stage_; }
    ViewState::Camera GetCamera() const { return camera_; }
    ViewState::Still GetStill() const { return still_; }
    bool Paused() const { return paused_; }
    bool Switching() const { return switching_; }
    bool FullScreen() const { return fullScreen_; }
    bool Closing() const { return closing_; }
    bool FormPainted() const { return formPainted_; }
    // A recording asked for over the start-up picture waits for it to go.
    bool RecordingWaits() const { return recordingWaits_; }
    // The start-up has begun its work (it runs once).
    bool StartUpDone() const;
    // The start-up has finished its work, or stopped for good.
    bool StartUpFinished() const;

private:
    ViewState::Orders Derive(unsigned starts, int renderTimerMs) const;
    void EndStartUpPicture();

    ViewState::Stage stage_ = ViewState::Stage::WindowMade;
    ViewState::Camera camera_ = ViewState::Camera::NotOpen;
    ViewState::Still still_ = ViewState::Still::None;
    bool formPainted_ = false;
    bool framesAccepted_ = false;
    bool glReady_ = false;
    bool paused_ = false;
    bool switching_ = false;
    bool fullScreen_ = false;
    bool closing_ = false;
    bool autoFullScreen_ = false;
    bool recordingWaits_ = false;
};

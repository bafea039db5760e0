#include "app/view_state_machine.h"

#include "render/render_constants.h"

using namespace ViewState;

Orders CViewStateMachine::On(Event event)
{
    unsigned starts = Start::kNone;
    int renderTimerMs = 0;
    switch (event) {
    case Event::FormLaidOut:
        if (!framesAccepted_)
            starts |= Start::kFrameGateTimer;
        break;
    case Event::FrameGateOpened:
        framesAccepted_ = true;
        break;

    // ------------------------------------------------------------ start-up
    case Event::StartUpAsked:
        if (stage_ != Stage::WindowMade || closing_)
            break;
        stage_ = Stage::StartUpAsked;
        // Opening a camera can take a second: the window is drawn first, so
        // that it is there meanwhile. Should no drawing come, the start-up
        // goes on anyway.
        starts |= formPainted_ ? Start::kStartUpSoon : Start::kPaintWait;
        break;
    case Event::FormPainted:
        if (formPainted_)
            break;
        formPainted_ = true;
        if (stage_ == Stage::StartUpAsked)
            starts |= Start::kStartUpSoon;
        break;
    case Event::StartUpDue:
        // Once only, whichever of the drawing and the wait for it comes first.
        if (stage_ != Stage::StartUpAsked || closing_)
            break;
        stage_ = Stage::StartingUp;
        starts |= Start::kStartUpWork;
        break;
    case Event::CaptureFrameworkFailed:
        if (stage_ == Stage::StartingUp)
            stage_ = Stage::Stopped;
        break;
    case Event::NoCameraFound:
        if (stage_ != Stage::StartingUp)
            break;
        // The view draws at once (the start-up picture, the banner once it has
        // gone); its window is made next, and the picture's time begins with
        // its GL.
        stage_ = Stage::Running;
        camera_ = Camera::Down;
        still_ = Still::StartUpPicture;
        starts |= Start::kCameraWatch;
        renderTimerMs = RenderConst::kFirstTickWithoutCameraMs;
        break;
    case Event::CameraOpened:
        if (stage_ != Stage::StartingUp)
            break;
        // No camera frame may replace the start-up picture, which the view's
        // first GL set-up puts up: the view draws once that is ready.
        stage_ = Stage::WaitingForGL;
        still_ = Still::StartUpPicture;
        break;
    case Event::GLReady:
        if (glReady_ || (stage_ != Stage::WaitingForGL && stage_ != Stage::Running))
            break;
        glReady_ = true;
        if (stage_ == Stage::WaitingForGL) {
            stage_ = Stage::Running;
            starts |= Start::kCameraWatch;
            renderTimerMs = RenderConst::kRenderPeriodMs;
        }
        if (still_ == Still::StartUpPicture)
            starts |= Start::kStartUpPictureTimer;
        // Full screen replaces a window that must exist: it waits for this.
        if (autoFullScreen_ && !fullScreen_)
            starts |= Start::kFullScreen;
        break;
    case Event::StartUpPictureTimeUp:
        if (still_ == Still::StartUpPicture)
            still_ = Still::None;
        break;

    // ------------------------------------------------------------ camera
    // Whatever made the camera stop, the picture goes black (never a frozen
    // frame) with the banner, once nothing holds it: the start-up picture,
    // there for a camera that warms up, gives way at once. A countdown over
    // it ends without a picture.
    case Event::CameraLive:
        camera_ = Camera::Live;
        break;
    case Event::CameraNotLive:
        // Told after every watch: only a camera that was live (or not yet
        // heard of: it failed at its opening) has stopped now.
        if (camera_ != Camera::Down) {
            starts |= Start::kAbandonCountdown;
            EndStartUpPicture();
        }
        camera_ = Camera::Down;
        break;
    case Event::CameraLost:
        camera_ = Camera::Down;
        EndStartUpPicture();
        starts |= Start::kAbandonCountdown;
        break;
    case Event::CameraLostWhileRecording:
        camera_ = Camera::Down;
        EndStartUpPicture();
        starts |= Start::kAbandonCountdown | Start::kEndRecording;
        break;
    case Event::CameraPaused:
        paused_ = true;
        break;
    case Event::CameraResumed:
        paused_ = false;
        // The pause stopped the view's own timers, so a hold it timed would
        // never end: a snapshot's or a set-up's ends here (the Photo button
        // comes back); the start-up picture keeps the rest of its time.
        if (still_ == Still::Snapshot || still_ == Still::SetUp)
            still_ = Still::None;
        renderTimerMs = RenderConst::kRenderPeriodMs;
        break;

    // ------------------------------------------------------------ holds
    case Event::SnapshotHeld:
        if (stage_ == Stage::Running)
            still_ = Still::Snapshot;
        break;
    case Event::StillEnded:
        still_ = Still::None;
        break;
    case Event::RecordAsked:
        // The start-up picture is not the camera's: a recording asked for
        // over it starts once it has gone (asking again takes that back).
        // The window leaves a recording alone without a live camera.
        if (still_ == Still::StartUpPicture || (still_ == Still::SetUp && recordingWaits_))
            recordingWaits_ = !recordingWaits_;
        else if (camera_ == Camera::Live)
            starts |= Start::kStartRecording;
        break;
    case Event::FullScreenSwitchBegins:
        switching_ = true;
        // The window is made anew, and its GL set-up holds the picture for a
        // moment whatever held it before: the start-up picture is over.
        still_ = Still::SetUp;
        break;
    case Event::FullScreenSwitchEnds:
        switching_ = false;
        fullScreen_ = !fullScreen_;
        renderTimerMs = RenderConst::kRenderPeriodMs;
        break;
    case Event::Closing:
        closing_ = true;
        break;
    }
    // The waiting recording starts once the start-up picture, or a full-screen
    // switch that ended it, is over; a camera gone meanwhile takes it back.
    if (recordingWaits_ && (camera_ == Camera::Down || closing_)) {
        recordingWaits_ = false;
    } else if (recordingWaits_ && still_ != Still::StartUpPicture && still_ != Still::SetUp &&
               stage_ == Stage::Running && camera_ == Camera::Live) {
        recordingWaits_ = false;
        starts |= Start::kStartRecording;
    }
    // Closing, nothing more starts: the close ends what runs by itself.
    if (closing_) {
        starts = Start::kNone;
        renderTimerMs = 0;
    }
    return Derive(starts, renderTimerMs);
}

Orders CViewStateMachine::Derive(unsigned starts, int renderTimerMs) const
{
    Orders orders;
    const bool drawing = stage_ == Stage::Running && !closing_ && !paused_ && !switching_;
    if (!drawing)
        orders.shown = Shown::Nothing;
    else if (still_ == Still::StartUpPicture)
        orders.shown = Shown::StartUpPicture;
    else if (still_ != Still::None)
        orders.shown = Shown::StillPicture;
    else if (camera_ == Camera::Live)
        orders.shown = Shown::CameraPicture;
    else
        orders.shown = Shown::Black;

    if (still_ == Still::None)
        orders.hold = Hold::None;
    else if (still_ == Still::StartUpPicture)
        orders.hold = Hold::UntilTold;
    else
        orders.hold = Hold::ByView;

    orders.noCamera = camera_ == Camera::Down;
    // Never over the start-up picture (it would cover the wordmark): without
    // a camera from the start, the banner comes when the picture goes.
    orders.banner = orders.noCamera && still_ != Still::StartUpPicture;
    orders.framesAccepted = framesAccepted_;
    orders.framesToView = stage_ == Stage::Running && !closing_;
    orders.keepTexture = still_ == Still::StartUpPicture;
    orders.setUpHoldMs =
        still_ == Still::StartUpPicture ? RenderConst::kHoldUntilUnfrozen : RenderConst::kLaterSetUpFreezeMs;
    orders.renderTimerMs = drawing ? renderTimerMs : 0;
    orders.starts = starts;
    return orders;
}

void CViewStateMachine::EndStartUpPicture()
{
    if (still_ == Still::StartUpPicture)
        still_ = Still::None;
}

bool CViewStateMachine::StartUpDone() const
{
    return stage_ != Stage::WindowMade && stage_ != Stage::StartUpAsked;
}

bool CViewStateMachine::StartUpFinished() const { return stage_ == Stage::Running || stage_ == Stage::Stopped; }

// ---------------------------------------------------------------- names

bool Orders::operator==(const Orders& other) const
{
    return shown == other.shown && hold == other.hold && noCamera == other.noCamera && banner == other.banner &&
           framesAccepted == other.framesAccepted && framesToView == other.framesToView &&
           keepTexture == other.keepTexture && setUpHoldMs == other.setUpHoldMs &&
           renderTimerMs == other.renderTimerMs && starts == other.starts;
}

const char* ViewState::Name(Stage stage)
{
    switch (stage) {
    case Stage::WindowMade: return "WindowMade";
    case Stage::StartUpAsked: return "StartUpAsked";
    case Stage::StartingUp: return "StartingUp";
    case Stage::WaitingForGL: return "WaitingForGL";
    case Stage::Running: return "Running";
    case Stage::Stopped: return "Stopped";
    }
    return "?";
}

const char* ViewState::Name(Camera camera)
{
    switch (camera) {
    case Camera::NotOpen: return "NotOpen";
    case Camera::Live: return "Live";
    case Camera::Down: return "Down";
    }
    return "?";
}

const char* ViewState::Name(Still still)
{
    switch (still) {
    case Still::None: return "None";
    case Still::StartUpPicture: return "StartUpPicture";
    case Still::Snapshot: return "Snapshot";
    case Still::SetUp: return "SetUp";
    }
    return "?";
}

const char* ViewState::Name(Event event)
{
    switch (event) {
    case Event::FormLaidOut: return "FormLaidOut";
    case Event::FrameGateOpened: return "FrameGateOpened";
    case Event::StartUpAsked: return "StartUpAsked";
    case Event::FormPainted: return "FormPainted";
    case Event::StartUpDue: return "StartUpDue";
    case Event::CaptureFrameworkFailed: return "CaptureFrameworkFailed";
    case Event::NoCameraFound: return "NoCameraFound";
    case Event::CameraOpened: return "CameraOpened";
    case Event::GLReady: return "GLReady";
    case Event::StartUpPictureTimeUp: return "StartUpPictureTimeUp";
    case Event::CameraLive: return "CameraLive";
    case Event::CameraNotLive: return "CameraNotLive";
    case Event::CameraLost: return "CameraLost";
    case Event::CameraLostWhileRecording: return "CameraLostWhileRecording";
    case Event::CameraPaused: return "CameraPaused";
    case Event::CameraResumed: return "CameraResumed";
    case Event::SnapshotHeld: return "SnapshotHeld";
    case Event::StillEnded: return "StillEnded";
    case Event::RecordAsked: return "RecordAsked";
    case Event::FullScreenSwitchBegins: return "FullScreenSwitchBegins";
    case Event::FullScreenSwitchEnds: return "FullScreenSwitchEnds";
    case Event::Closing: return "Closing";
    }
    return "?";
}

const char* ViewState::Name(Shown shown)
{
    switch (shown) {
    case Shown::Nothing: return "Nothing";
    case Shown::StartUpPicture: return "StartUpPicture";
    case Shown::StillPicture: return "StillPicture";
    case Shown::CameraPicture: return "CameraPicture";
    case Shown::Black: return "Black";
    }
    return "?";
}

const char* ViewState::Name(Hold hold)
{
    switch (hold) {
    case Hold::None: return "None";
    case Hold::UntilTold: return "UntilTold";
    case Hold::ByView: return "ByView";
    }
    return "?";
}

std::string ViewState::StartNames(unsigned starts)
{
    static const struct {
        unsigned bit;
        const char* name;
    } kNames[] = {
        {Start::kFrameGateTimer, "kFrameGateTimer"},
        {Start::kPaintWait, "kPaintWait"},
        {Start::kStartUpSoon, "kStartUpSoon"},
        {Start::kStartUpWork, "kStartUpWork"},
        {Start::kStartUpPictureTimer, "kStartUpPictureTimer"},
        {Start::kCameraWatch, "kCameraWatch"},
        {Start::kFullScreen, "kFullScreen"},
        {Start::kAbandonCountdown, "kAbandonCountdown"},
        {Start::kEndRecording, "kEndRecording"},
        {Start::kStartRecording, "kStartRecording"},
    };
    std::string names;
    for (const auto& entry : kNames)
        if (starts & entry.bit)
            names += (names.empty() ? "" : "|") + std::string(entry.name);
    return names.empty() ? "none" : names;
}

// The main window's side of the view state machine (view_state_machine.h):
// it feeds in what happened and does what the machine orders. Nothing here
// decides what the view shows; it only carries the orders out, each in one
// place:
//   the view        suspended or drawing, held still or taking frames, the
//                   banner, the black picture, the render tick, how long a
//                   GL set-up holds the picture;
//   the camera      whether it writes frames into the frame buffer (the
//                   capture state) and whether the link hands them on;
//   the window      its start-up, start-up picture and camera watch timers,
//                   full screen, and ending a countdown or a recording.
#include "app/main_frame.h"

#include "app/app_constants.h"
#include "app/main_form_view.h"
#include "app/recording_control.h"
#include "app/snapshot_sequence.h"
#include "capture/camera.h"
#include "capture/capture_state.h"

#include <wx/log.h>

using namespace AppConst;
using ViewState::Event;
using ViewState::Hold;
using ViewState::Orders;
using ViewState::Shown;
namespace Start = ViewState::Start;

ViewState::Orders CMainFrame::Feed(Event event)
{
    const Orders orders = viewState_.On(event);
    if (orders.shown != viewOrders_.shown || orders.hold != viewOrders_.hold || orders.banner != viewOrders_.banner ||
        orders.starts != Start::kNone)
        wxLogVerbose("View: %s -> shows %s, hold %s%s, starts %s", ViewState::Name(event),
                     ViewState::Name(orders.shown), ViewState::Name(orders.hold), orders.banner ? ", banner" : "",
                     ViewState::StartNames(orders.starts).c_str());
    // A countdown or a recording ends on the picture it had, before the view
    // is told anything new.
    RunEnds(orders.starts);
    ApplyViewOrders(orders);
    RunStarts(orders.starts);
    return orders;
}

void CMainFrame::ApplyViewOrders(const Orders& orders)
{
    // Unfreezing the view tells the window at once (OnFreezeEnded), which
    // feeds the machine again: what is applied is recorded first.
    const Orders before = viewOrders_;
    viewOrders_ = orders;

    cameraLink_.PassFrames(orders.framesToView);
    cameraLink_.KeepTexture(orders.keepTexture);
    if (camera_) {
        camera_->State().SetFramesAccepted(orders.framesAccepted);
        camera_->State().SetNoCamera(orders.noCamera);
    }
    view_.SetNoCamera(orders.banner);
    view_.SetSetUpHold(orders.setUpHoldMs);

    if (orders.Suspended() && !before.Suspended()) {
        view_.SetSuspended(true);
        view_.StopRenderTimers();
    } else {
        view_.SetSuspended(orders.Suspended());
    }

    if (orders.hold == Hold::UntilTold && !view_.IsFrozen())
        view_.Freeze(RenderConst::kHoldUntilUnfrozen);
    else if (orders.hold == Hold::None && before.hold != Hold::None && view_.IsFrozen())
        view_.Unfreeze();

    // The camera's last frame would stay on the screen: black instead, once.
    if (orders.shown == Shown::Black && before.shown != Shown::Black) {
        const wxSize size = view_.GetFrameSize();
        view_.NewFrame(nullptr, size.x, size.y);
    }
    if (orders.renderTimerMs > 0)
        view_.StartRenderTimer(orders.renderTimerMs);
}

void CMainFrame::RunEnds(unsigned starts)
{
    if ((starts & Start::kAbandonCountdown) && form_)
        form_->AbandonCountdown();
    // The recording ends with the camera's last picture and is kept.
    if ((starts & Start::kEndRecording) && recording_ && recording_->IsRecording())
        recording_->Toggle();
}

void CMainFrame::RunStarts(unsigned starts)
{
    if (starts & Start::kFrameGateTimer)
        frameGateTimer_.StartOnce(kFramesAcceptedMs);
    if (starts & Start::kPaintWait)
        startUpTimer_.StartOnce(kStartUpPaintWaitMs);
    if (starts & Start::kStartUpSoon)
        CallAfter([this] { StartUp(); });
    if (starts & Start::kStartUpPictureTimer)
        startUpPictureTimer_.StartOnce(RenderConst::kFirstSetUpFreezeMs);
    if (starts & Start::kCameraWatch) {
        cameraWatchTimer_.Start(kCameraWatchMs);
        // Recordings an earlier run left unfinished are mended now that the
        // camera runs, so that it does not wait for them.
        if (recording_)
            recording_->RecoverLeftRecordings();
    }
    if (starts & Start::kFullScreen)
        ToggleFullScreen();
    if ((starts & Start::kStartRecording) && recording_ && !recording_->IsRecording() && IsCameraLive())
        recording_->Toggle();
}

void CMainFrame::OnFreezeEnded()
{
    if (form_ && form_->Snapshots())
        form_->Snapshots()->OnFreezeEnded();
    Feed(Event::StillEnded);
}

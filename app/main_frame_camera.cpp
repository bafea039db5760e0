// How the main window follows its camera: a camera that fails, ends, is
// busy or is unplugged is reported once and leaves the no-camera banner on a
// black picture (never a frozen frame); a recording running then is ended and
// kept, told in the same message; cameras plugged in while none is live
// start by themselves; the stored camera row follows the list.
#include "app/main_frame.h"

#include "app/app_constants.h"
#include "app/main_form_view.h"
#include "app/recording_control.h"
#include "base/message_box.h"
#include "base/settings_store.h"
#include "capture/camera.h"
#include "capture/capture_constants.h"
#include "recording/recording_constants.h"

using namespace AppConst;

bool CMainFrame::IsCameraLive() const { return camera_ && camera_->IsLive(); }

void CMainFrame::OnCameraWatch()
{
    // A message box (ours, or the camera's when a plugged-in camera cannot
    // start) runs the event loop, and with it this timer: one watch at a time.
    if (closing_ || !camera_ || watchingCamera_)
        return;
    watchingCamera_ = true;
    MorfelloSettings& settings = settings_.Values();
    const CameraWatch watch = camera_->Watch(settings.HighQuality);
    if (watch.listChanged) {
        // DeviceIdx is a row: it follows the chosen camera to its new row.
        const int wanted = camera_->RowOfKey(camera_->WantedKey());
        if (wanted >= 0)
            settings.DeviceIdx = wanted;
    }
    if (watch.started && camera_->State().GetCaptureSize().width == CaptureConst::kSmallWidth)
        settings.HighQuality = 0;
    UpdateCameraShown();
    if (!watch.failure.empty()) {
        std::string message = watch.failure;
        // The recording ends with the camera's last picture and is kept.
        if (recording_ && recording_->IsRecording()) {
            recording_->Toggle();
            message += std::string("\n\n") + RecordingConst::kMsgCameraFailed;
        }
        ShowMessage(message, MessageIcon::Exclamation, kMessageCaption, this);
    }
    watchingCamera_ = false;
}

void CMainFrame::UpdateCameraShown()
{
    if (!camera_)
        return;
    const bool live = camera_->IsLive();
    camera_->State().SetNoCamera(!live);
    view_.SetNoCamera(!live);
    if (live) {
        blanked_ = false;
        return;
    }
    if (form_)
        form_->AbandonCountdown();
    // The picture goes black as soon as the view takes frames again (after
    // the start-up picture's time or a snapshot's freeze).
    if (!blanked_ && view_.GetWindow() && !view_.IsFrozen() && !view_.IsSuspended() &&
        !cameraLink_.StartUpPictureShowing()) {
        const wxSize size = view_.GetFrameSize();
        view_.NewFrame(nullptr, size.x, size.y);
        blanked_ = true;
    }
}

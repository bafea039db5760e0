// How the main window follows its camera: a camera that fails, ends, is
// busy or is unplugged is reported once, and the view state machine leaves
// the no-camera banner on a black picture (never a frozen frame); a recording
// running then is ended and kept, told in the same message; cameras plugged
// in while none is live start by themselves; the stored camera row follows
// the list.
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
    if (viewState_.Closing() || !camera_ || watchingCamera_)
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
    std::string message = watch.failure;
    if (!watch.failure.empty()) {
        // The recording ends with the camera's last picture and is kept.
        const bool recording = recording_ && recording_->IsRecording();
        Feed(recording ? ViewState::Event::CameraLostWhileRecording : ViewState::Event::CameraLost);
        if (recording)
            message += std::string("\n\n") + RecordingConst::kMsgCameraFailed;
    }
    // A camera plugged in may have started in the same watch.
    if (watch.failure.empty() || camera_->IsLive())
        Feed(camera_->IsLive() ? ViewState::Event::CameraLive : ViewState::Event::CameraNotLive);
    if (!message.empty())
        ShowMessage(message, MessageIcon::Exclamation, kMessageCaption, this);
    watchingCamera_ = false;
}

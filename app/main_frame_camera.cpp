// How the main window follows its camera: a camera that fails, ends, is
// busy or is unplugged is reported once, and the view state machine leaves
// the no-camera banner on a black picture (never a frozen frame); a recording
// running then is ended and kept, told in the same message; the chosen camera
// is kept running whenever it can (CCamera::Watch): plugged in while none is
// live it starts by itself, another camera stands in while it is away (said
// in a message) and it takes over again when it is back; the stored camera
// row follows the chosen camera in the list. The messages never hold the
// watch up.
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
    // A camera's opening may show a message box, which runs the event loop,
    // and with it this timer: one watch at a time.
    if (viewState_.Closing() || !camera_ || watchingCamera_)
        return;
    watchingCamera_ = true;
    MorfelloSettings& settings = settings_.Values();
    const CameraWatch watch = camera_->Watch(settings.HighQuality);
    if (watch.listChanged || watch.started) {
        // DeviceIdx is a row: it follows the chosen camera to its new row. A
        // camera standing in for it is not stored: the chosen one stays the
        // one to start.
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
    // A camera plugged in, or standing in for the one that stopped, may have
    // started in the same watch.
    if (watch.failure.empty() || camera_->IsLive())
        Feed(camera_->IsLive() ? ViewState::Event::CameraLive : ViewState::Event::CameraNotLive);
    if (!watch.standIn.empty())
        message += (message.empty() ? "" : "\n\n") + watch.standIn;
    watchingCamera_ = false;
    if (!message.empty())
        ShowCameraMessage(message, watch.failure.empty() ? MessageIcon::Information : MessageIcon::Exclamation);
}

void CMainFrame::ShowCameraMessage(const std::string& text, MessageIcon icon)
{
    cameraMessages_.push_back(CameraMessage{text, icon});
    // Not from inside the watch's timer, which would not fire again while
    // the box is up: from a timer of its own.
    if (!showingCameraMessage_)
        cameraMessageTimer_.StartOnce(kCameraMessageDelayMs);
}

void CMainFrame::ShowCameraMessages()
{
    if (showingCameraMessage_)
        return;
    showingCameraMessage_ = true;
    while (!cameraMessages_.empty() && !viewState_.Closing()) {
        const CameraMessage next = cameraMessages_.front();
        cameraMessages_.pop_front();
        ShowMessage(next.text, next.icon, kMessageCaption, this);
    }
    cameraMessages_.clear();
    showingCameraMessage_ = false;
}

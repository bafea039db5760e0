// How the main window follows its camera: a camera that fails, ends, is
// busy or is unplugged is reported once and leaves the no-camera banner on a
// black picture (never a frozen frame); cameras plugged in while none is live
// start by themselves; the stored camera row follows the list.
#include "app/main_frame.h"

#include "app/app_constants.h"
#include "base/message_box.h"
#include "base/settings_store.h"
#include "capture/camera.h"
#include "capture/capture_constants.h"

using namespace AppConst;

bool CMainFrame::IsCameraLive() const { return camera_ && camera_->IsLive(); }

void CMainFrame::OnCameraWatch(wxTimerEvent&)
{
    if (closing_ || !camera_)
        return;
    MorfelloSettings& settings = AppSettings();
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
    if (!watch.failure.empty())
        ShowMessage(watch.failure, MessageIcon::Exclamation, kMessageCaption, this);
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
    // The picture goes black as soon as the view takes frames again (after
    // the start-up picture's time or a snapshot's freeze).
    if (!blanked_ && view_.GetWindow() && !view_.IsFrozen() && !view_.IsSuspended()) {
        const wxSize size = view_.GetFrameSize();
        view_.NewFrame(nullptr, size.x, size.y);
        blanked_ = true;
    }
}

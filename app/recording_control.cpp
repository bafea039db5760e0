/*
 * Drives the video recorder for the Record command. Toggle either starts a recording in the videos
 * folder, stamped with the current time in seconds, and sets the recorder as the view's frame tap,
 * or stops the running recording and takes the tap away. The recorder reports each ending through
 * OnFinished, which also takes the tap away and files the result in the form's strip unless the
 * program is closing. EndForClosing sets closing_ first, so that neither OnFinished nor the
 * mending of left recordings reaches the form after that.
 */
#include "app/recording_control.h"

#include "app/main_form_view.h"
#include "base/message_box.h"
#include "recording/left_recordings.h"
#include "recording/video_folder.h"
#include "recording/video_recorder.h"
#include "render/gl_view.h"

#include <ctime>

CRecordingControl::CRecordingControl(wxWindow& owner, CGLView& view, std::function<CMainFormView*()> form,
                                     std::function<bool()> cameraFailed)
    : owner_(owner),
      view_(view),
      form_(std::move(form)),
      recorder_(std::make_unique<CVideoRecorder>([this](const RecordingResult& result) { OnFinished(result); }))
{
    recorder_->SetCameraFailedWatch(std::move(cameraFailed));
}

CRecordingControl::~CRecordingControl() { EndForClosing(); }

bool CRecordingControl::IsRecording() const { return recorder_->IsRecording(); }

bool CRecordingControl::IsEnding() const { return recorder_->IsBusy() && !recorder_->IsRecording(); }

void CRecordingControl::Toggle()
{
    if (recorder_->IsRecording()) {
        recorder_->Stop();
        view_.SetFrameTap(nullptr);
        view_.SetRecordingMark(false);
        return;
    }
    // A stopped recording still finishing its file: this click starts nothing.
    if (recorder_->IsBusy())
        return;
    std::string message;
    const auto seconds = static_cast<std::uint32_t>(std::time(nullptr));
    if (!recorder_->Start(MakeVideosFolder(), seconds, message)) {
        ShowMessage(message, MessageIcon::Exclamation, kMessageCaption, &owner_);
        return;
    }
    view_.SetFrameTap(recorder_.get());
    view_.SetRecordingMark(true);
}

void CRecordingControl::EndForClosing()
{
    // This is set before the wait, so a result reported during StopAndWait is neither filed nor
    // shown.
    closing_ = true;
    leftRecordings_.reset();
    view_.SetFrameTap(nullptr);
    view_.SetRecordingMark(false);
    recorder_->StopAndWait();
}

void CRecordingControl::RecoverLeftRecordings()
{
    // Runs at most once per program: a later call while a mender exists, or after closing has
    // begun, does nothing.
    if (leftRecordings_ || closing_)
        return;
    leftRecordings_ = std::make_unique<CLeftRecordings>([this](const RecoveredRecording& recording) {
        CMainFormView* form = form_ ? form_() : nullptr;
        if (form && !closing_)
            form->AddRecordingToStrip(recording.firstFrame, recording.label, recording.path);
    });
    // Where recordings go; a folder that is not there holds none.
    leftRecordings_->Start(DesktopVideosFolder());
}

bool CRecordingControl::IsRecovering() const { return leftRecordings_ && leftRecordings_->IsBusy(); }

void CRecordingControl::OnFinished(const RecordingResult& result)
{
    // Also when the recording ended by itself (full disk, camera).
    view_.SetFrameTap(nullptr);
    view_.SetRecordingMark(false);
    // The view is unhooked even while closing; only the strip entry and the message are skipped.
    if (closing_)
        return;
    CMainFormView* form = form_ ? form_() : nullptr;
    if (form && !result.path.empty())
        form->AddRecordingToStrip(result.firstFrame, result.label, result.path);
    if (!result.message.empty())
        ShowMessage(result.message, MessageIcon::Exclamation, kMessageCaption, &owner_);
}

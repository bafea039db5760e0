#include "app/snapshot_sequence.h"

#include "app/program_settings.h"
#include "base/message_box.h"
#include "pictures/picture_constants.h"
#include "pictures/picture_print_hook.h"
#include "pictures/saved_picture_strip.h"
#include "pictures/snapshot_file.h"
#include "pictures/snapshot_saver.h"
#include "render/gl_view.h"

#include <wx/log.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <cerrno>
#include <cstring>

namespace {

// The countdown's own length: 3, 2, 1 for a second each, "clic!" for half.
constexpr int kPictureDelayMs = 3500;

} // namespace

CSnapshotSequence::CSnapshotSequence(wxWindow& form, wxWindow& photoButton, CSavedPictureStrip& strip,
                                     const CProgramSettings& settings, std::function<void()> afterInsert)
    : form_(form), photoButton_(photoButton), strip_(strip), settings_(settings),
      afterInsert_(std::move(afterInsert)),
      saver_(std::make_unique<CSnapshotSaver>([this](const SavedSnapshot& saved) { OnSaved(saved); }))
{
    delayTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        // A camera that stopped during the countdown leaves nothing to take.
        if (pictureGate_ && !pictureGate_())
            AbandonCountdown();
        else
            OnDelayElapsed();
    });
}

CSnapshotSequence::~CSnapshotSequence()
{
    // A window closed during the countdown leaves no countdown behind.
    delayTimer_.Stop();
}

void CSnapshotSequence::OnFreezeEnded()
{
    // A freeze that ends during a countdown (the GL set-up's) does not give
    // the button back before the picture is taken.
    if (!countdownRunning_)
        photoButton_.Enable();
}

void CSnapshotSequence::Trigger(bool print)
{
    if (settings_.PictureDelay())
        StartCountdown(print);
    else if (photoButton_.IsEnabled())
        TakePicture(print);
}

void CSnapshotSequence::StartCountdown(bool print)
{
    // A press while the button is disabled (countdown or freeze) changes
    // nothing: not even whether the coming picture is printed.
    if (!photoButton_.IsEnabled())
        return;
    pendingPrint_ = print;
    photoButton_.Disable();
    countdownRunning_ = true;
    if (view_)
        view_->StartCountdown();
    delayTimer_.StartOnce(kPictureDelayMs);
}

void CSnapshotSequence::OnDelayElapsed()
{
    delayTimer_.Stop();
    if (view_)
        view_->CancelCountdown();
    TakePicture(pendingPrint_);
    countdownRunning_ = false;
    // A picture that could not be read back froze nothing, so no unfreeze
    // will give the button back: give it back now.
    if (!view_ || !view_->IsFrozen())
        photoButton_.Enable();
}

void CSnapshotSequence::AbandonCountdown()
{
    if (!countdownRunning_)
        return;
    delayTimer_.Stop();
    if (view_)
        view_->CancelCountdown();
    countdownRunning_ = false;
    pendingPrint_ = false;
    if (!view_ || !view_->IsFrozen())
        photoButton_.Enable();
}

void CSnapshotSequence::TakePicture(bool print)
{
    const std::uint32_t seconds = SnapshotTime();
    CPicture picture;
    if (view_)
        picture = view_->CaptureView();
    // The picture is held still for a while: no new picture until the view
    // says the freeze is over.
    if (view_ && view_->IsFrozen()) {
        photoButton_.Disable();
        // Told before a print dialog can run the event loop.
        if (!picture.IsEmpty() && held_)
            held_();
    }

    const std::string folder = settings_.SaveFolder();
    if (picture.IsEmpty()) {
        // No memory for the picture: nothing was saved or can be printed.
        ShowMessage(SaveErrorText(folder, ENOMEM), MessageIcon::Exclamation, kMessageCaption, &form_);
        return;
    }
    if (print)
        PrintPictureFor(&form_, picture);
    saver_->Save(folder, seconds, std::move(picture), strip_.ThumbnailPixels());
}

void CSnapshotSequence::OnSaved(const SavedSnapshot& saved)
{
    // A picture that is not on disk gets no thumbnail: the viewer could not
    // open it, and the strip would promise a picture that is not there.
    if (!saved.result.written) {
        wxLogVerbose("Picture %s not written in %s: %s", saved.result.label, saved.folder,
                     std::strerror(saved.result.error));
        ShowMessage(SaveErrorText(saved.folder, saved.result.error), MessageIcon::Exclamation, kMessageCaption,
                    &form_);
        return;
    }
    wxLogVerbose("Picture written: %s", JoinSaveFolder(saved.folder, saved.result.label));
    AddToStrip(saved.thumbnail, saved.result.label);
}

void CSnapshotSequence::FinishSaving() { saver_->Finish(); }

int CSnapshotSequence::SavesPending() const { return saver_->Pending(); }

void CSnapshotSequence::AddToStrip(const CPicture& picture, const std::string& label)
{
    strip_.AddThumbnail(picture, label);
    if (afterInsert_)
        afterInsert_();
}

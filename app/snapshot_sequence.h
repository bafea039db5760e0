// Taking a picture from the main form: the Photo button, the Space bar and
// the Print command share one trigger. With the picture delay on, the view
// counts 3-2-1-"clic!" and the sequence's delay timer takes the picture
// after 3500 ms; otherwise it is taken at once. The picture is what the view shows
// (read back without the countdown and help texts), printed when Print asked
// for it, and saved as a JPEG file in the save folder on the saver's worker
// thread; once the file is in place it is added to the strip, and a picture
// that could not be saved is reported as soon as that is known.
//
// The Photo button is disabled during the countdown and for the 3 s the
// picture stays frozen afterwards; every trigger is ignored meanwhile.
#pragma once

#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>

class CGLView;
class CProgramSettings;
class CSavedPictureStrip;
class CSnapshotSaver;
struct SavedSnapshot;
struct CPicture;
class wxWindow;

// The Photo button's one owner: it is disabled here when a countdown starts
// or a picture is taken, and enabled here when the view's freeze ends (the
// main window, which hears of it from the view, tells the sequence).
class CSnapshotSequence {
public:
    // form owns the Photo button and is the owner of messages and prints;
    // the settings say, at each picture, whether to count down first and
    // which folder the file goes into; afterInsert runs after every new
    // thumbnail (the strip's scroll upkeep).
    CSnapshotSequence(wxWindow& form, wxWindow& photoButton, CSavedPictureStrip& strip,
                      const CProgramSettings& settings, std::function<void()> afterInsert);
    ~CSnapshotSequence();

    // The view the pictures are read from.
    void SetView(CGLView* view) { view_ = view; }
    // Says whether a picture can be taken now (a camera is live): a countdown
    // that ends when it cannot ends without a picture.
    void SetPictureGate(std::function<bool()> gate) { pictureGate_ = std::move(gate); }
    // Told when a picture was taken and the view holds it still.
    void SetHeldListener(std::function<void()> listener) { held_ = std::move(listener); }

    // Photo and Space (print false), Print (print true).
    void Trigger(bool print);
    // The countdown's time is up: end its text and take the picture.
    void OnDelayElapsed();
    bool IsDelayRunning() const { return delayTimer_.IsRunning(); }
    // Ends a running countdown without a picture (its camera stopped): the
    // countdown leaves the view and the Photo button comes back.
    void AbandonCountdown();
    // Takes, saves, prints (when asked) and files the picture now.
    void TakePicture(bool print);
    // Files a picture in the strip under its label, with the strip's scroll upkeep.
    void AddToStrip(const CPicture& picture, const std::string& label);
    // Waits for the pictures still being written and files or reports them
    // now (the program is closing).
    void FinishSaving();
    // Pictures taken whose file is not yet in place, or not yet reported.
    int SavesPending() const;

    bool PendingPrint() const { return pendingPrint_; }
    // Set while a picture countdown runs: the main window greys the commands
    // that must not interrupt it.
    bool CountdownRunning() const { return countdownRunning_; }

    // The view takes frames again: its freeze is over.
    void OnFreezeEnded();

private:
    void StartCountdown(bool print);
    void OnSaved(const SavedSnapshot& saved);

    wxWindow& form_;
    wxWindow& photoButton_;
    wxTimer delayTimer_;
    CSavedPictureStrip& strip_;
    const CProgramSettings& settings_;
    std::function<void()> afterInsert_;
    std::function<bool()> pictureGate_;
    std::function<void()> held_;
    CGLView* view_ = nullptr;
    bool pendingPrint_ = false;
    bool countdownRunning_ = false;
    // Last: it goes first, waiting for the pictures still being written
    // while everything its results are handed to is still there.
    std::unique_ptr<CSnapshotSaver> saver_;
};

// CMainFormView: the one content window of the main frame. It holds the video
// area (where the GL view is created), the saved-picture strip on the left,
// the effect list along the bottom, their bitmap scroll bars and the Photo
// button, all on black.
//
// The effect list shows every effect's live preview, filled 1 s after
// creation and refreshed every 2 s from the GL view's preview buffers; a
// click or the arrow commands choose the effect. The form also answers the
// Photo button, and through the main frame's commands Space, Print and
// Printer Setup (the snapshot sequence).
//
// Timers: the effect previews (1000 ms, then every 2000 ms); the snapshot
// sequence has the picture delay's.
//
// The main frame owns the form and deletes it on close.
#pragma once

#include "app/list_scroll_rule.h"

#include <wx/panel.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>

class CEffectPreviewList;
class CGLView;
class CListNotifyEvent;
class CNoScrollListCtrl;
class CProgramSettings;
struct CPicture;
class CSavedPictureStrip;
class CSkinButton;
class CSkinScrollBar;
class CSkinScrollEvent;
class CSnapshotSequence;

class CMainFormView : public wxPanel {
public:
    CMainFormView();
    ~CMainFormView() override;

    // Creates the window with its controls as a child of parent. The
    // settings (picture delay, save folder) are asked when a picture is
    // taken or opened; they must outlive the form.
    bool Create(wxWindow* parent, const CProgramSettings& settings);

    // The first update: layout, lists, colours, Photo bitmaps, scroll bars,
    // all shown at scale (FormLayout::ScaleToFit; 1: as drawn).
    void OnInitialUpdate(double scale = 1.0);
    // The factor the form is shown at.
    double Scale() const { return scale_; }
    // Where the video area stands at that factor (form client pixels).
    wxRect VideoRect() const;

    void SetGLView(CGLView* view);
    // Says whether a picture can be taken now (a camera is live); without
    // it, the Photo button, Space and Print do nothing.
    void SetPictureGate(std::function<bool()> gate);
    // Told when a picture was taken and the view holds it still.
    void SetSnapshotHeldListener(std::function<void()> listener);
    CGLView* GetGLView() const { return view_; }
    void SetZoomBoost(bool on);
    void StartPreviewTimer();
    // Stops the effect previews (for measuring what they cost).
    void StopPreviewTimer();

    void NextEffect();
    void PreviousEffect();
    // The Photo button's picture (its click and the Space key); print: the
    // Print command, which prints it as well.
    void TakePicture(bool print);
    // The Print command: the Photo button's picture, printed as well.
    void TakePictureForPrinting();
    // A countdown over a camera that stopped ends without a picture.
    void AbandonCountdown();
    void PrinterSetup();
    // Closing: waits for the pictures still being written, and files or
    // reports them.
    void FinishSavingPictures();
    // Files a finished recording in the strip (with its scroll upkeep); a
    // double click on it opens the file in the desktop's video player.
    void AddRecordingToStrip(const CPicture& firstPicture, const std::string& label, const std::string& path);

    // --- Parts, for the main frame and tests ---
    wxWindow* VideoArea() const { return videoArea_; }
    CNoScrollListCtrl* EffectList() const { return effectList_; }
    CNoScrollListCtrl* PictureStrip() const { return pictureStrip_; }
    CSkinButton* PhotoButton() const { return photoButton_; }
    CSkinScrollBar* EffectScrollBar() const { return effectScroll_.Bar(); }
    CSkinScrollBar* StripScrollBar() const { return stripScroll_.Bar(); }
    CSavedPictureStrip* Strip() const { return strip_.get(); }
    CSnapshotSequence* Snapshots() const { return snapshots_.get(); }
    bool IsPreviewTimerRunning() const { return previewTimer_.IsRunning(); }
    bool IsPictureDelayRunning() const;

private:
    void CreateControls();
    void ShowEffect(int effect);
    void RefreshPreviews();
    void AfterThumbnailAdded();

    void OnPhoto(wxCommandEvent& event);
    void OnEffectClick(CListNotifyEvent& event);
    void OnStripDoubleClick(CListNotifyEvent& event);
    void OnListKey(CListNotifyEvent& event);
    void OnScroll(CSkinScrollEvent& event);
    void OnPreviewTimer();

    CGLView* view_ = nullptr;
    std::function<bool()> pictureGate_;
    std::function<void()> snapshotHeld_;
    wxWindow* videoArea_ = nullptr;
    CNoScrollListCtrl* pictureStrip_ = nullptr;
    CNoScrollListCtrl* effectList_ = nullptr;
    CSkinButton* photoButton_ = nullptr;
    CListScrollLink effectScroll_;
    CListScrollLink stripScroll_;
    std::unique_ptr<CEffectPreviewList> previews_;
    std::unique_ptr<CSavedPictureStrip> strip_;
    std::unique_ptr<CSnapshotSequence> snapshots_;
    const CProgramSettings* settings_ = nullptr;
    double scale_ = 1.0;

    wxTimer previewTimer_;
};

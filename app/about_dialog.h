// CAboutDlg: the modal About box - the program's name and version, credits,
// a mail link and a web link, a skinned OK button and the animated logo.
// The logo shows its last frame for a second, then runs through all 45
// frames, each for its own time (a pause on frames 5 and 26, a long one on
// the last), over and over until the box closes. Without the animation's
// pictures it shows the still logo. White texts on black.
#pragma once

#include "app/about_constants.h"
#include "render/jpeg_bitmap.h"
#include "resources/resource_ids.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <array>

class CSkinButton;
class CStaticLink;
class wxStaticBitmap;

class CAboutDlg : public wxDialog {
public:
    explicit CAboutDlg(wxWindow* parent);
    ~CAboutDlg() override;

    static constexpr int kFrameCount = ResourceId::kLogoFrameCount;

    // What the logo timer does: shows the current frame, keeps it up for that
    // frame's time and moves on to the next frame (after the last, the first).
    void ShowNextLogoFrame();

    // The frame on view; -1 while the still logo is shown.
    int GetShownFrame() const { return shownFrame_; }
    // The frame the timer shows next.
    int GetCurrentFrame() const { return currentFrame_; }
    // How long each frame stays up, in milliseconds.
    int GetFrameTime(int frame) const { return frameTimes_.at(static_cast<std::size_t>(frame)); }
    // The logo timer's current period; 0 when it is not running.
    int GetLogoTimerInterval() const { return logoTimer_.IsRunning() ? logoTimer_.GetInterval() : 0; }
    const CJpegBitmap& GetLogoFrame(int frame) const { return frames_.at(static_cast<std::size_t>(frame)); }

    CStaticLink* GetMailLink() const { return mailLink_; }
    CStaticLink* GetWebLink() const { return webLink_; }
    CSkinButton* GetOkButton() const { return ok_; }
    wxStaticBitmap* GetLogo() const { return logo_; }

private:
    void Finish(int code);
    void OnCharHook(wxKeyEvent& event);

    std::array<CJpegBitmap, kFrameCount> frames_;
    std::array<int, kFrameCount> frameTimes_ = {};
    wxTimer logoTimer_;
    int currentFrame_ = 0;
    int shownFrame_ = -1;

    CStaticLink* mailLink_ = nullptr;
    CStaticLink* webLink_ = nullptr;
    CSkinButton* ok_ = nullptr;
    wxStaticBitmap* logo_ = nullptr;
};

// The "&About Morfello..." command: shows the box modally over `owner`.
// Returns ShowModal's result (wxID_OK from the OK button or Enter).
int ShowAboutDialog(wxWindow* owner);

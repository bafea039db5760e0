/*
 * Builds the About box from the placements in about_constants.h and runs its logo animation. The
 * constructor makes the texts, the two links, the skinned OK button and the still logo, then loads
 * every animation frame. When the last frame loaded, it shows that frame and arms a one-shot
 * timer. Each tick runs ShowNextLogoFrame, which arms the timer again with the time of the frame
 * it puts up. Finish stops the timer before it ends the dialog.
 */
#include "app/about_dialog.h"

#include "app/build_config.h"
#include "app/static_link.h"
#include "base/dialog_owner.h"
#include "controls/dialog_units.h"
#include "controls/finish_dialog.h"
#include "controls/skin_button.h"
#include "resources/resource_store.h"

#include <wx/bmpbndl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

using namespace AboutConst;

namespace {

wxRect PlaceInPixels(const TextPlace& place)
{
    return wxRect(DialogUnits::ToPixels(wxPoint(place.x, place.y)),
                  DialogUnits::ToPixels(wxSize(place.width, place.height)));
}

// A text at its place, with room for what the desktop's font needs.
void PlaceText(wxWindow* text, const TextPlace& place)
{
    const wxRect rect = PlaceInPixels(place);
    wxSize size = rect.GetSize();
    // IncTo only grows: each side becomes the larger of the template's pixel size and the
    // control's best size, so a wider desktop font widens a text but never shrinks it below its
    // template box.
    size.IncTo(text->GetBestSize());
    text->SetSize(wxRect(rect.GetPosition(), size));
}

} // namespace

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, kCaption, wxDefaultPosition, wxDefaultSize, wxCAPTION)
{
    SetFont(DialogUnits::TemplateFont());
    SetClientSize(DialogUnits::ToPixels(wxSize(kWidthUnits, kHeightUnits)));
    SetBackgroundColour(*wxBLACK);

    for (const TextPlace& place : kTexts) {
        auto* text = new wxStaticText(this, wxID_ANY, wxString());
        text->SetLabelText(wxString::FromUTF8(place.text)); // shown as it is: no '&' mnemonics
        text->SetForegroundColour(*wxWHITE);
        PlaceText(text, place);
    }

    // The mail link opens a new message about the program; the web link the
    // product page (the same page as the web site command).
    const wxString mail = wxString::FromUTF8(BuildConfig::kContactMail);
    // The target is "mailto:" + address + "?subject=Morfello", so the new message gets a subject
    // while the label shows only the address.
    mailLink_ = new CStaticLink("mailto:" + mail + kMailSubject);
    mailLink_->Create(this, kIdMailLink, mail);
    PlaceText(mailLink_, kMailLinkPlace);
    webLink_ = new CStaticLink(wxString::FromUTF8(BuildConfig::kProductPageUrl));
    // The label (web host + "/morfello") and the target (the product page URL) are separate
    // strings.
    webLink_->Create(this, kIdWebLink, wxString::FromUTF8(BuildConfig::kWebHost) + "/morfello");
    PlaceText(webLink_, kWebLinkPlace);

    // Stays the last frame only when the animation never starts; otherwise it is set to 0 below.
    currentFrame_ = kFrameCount - 1;
    // Fill first, then the special frames overwrite their entries: 100 ms for frame 0, 1000 ms for
    // frames 5 and 26, 4000 ms for the last, 90 ms for the others.
    frameTimes_.fill(kFrameMs);
    frameTimes_[0] = kFrame0Ms;
    frameTimes_[kPauseFrame1] = kPauseMs;
    frameTimes_[kPauseFrame2] = kPauseMs;
    frameTimes_[kFrameCount - 1] = kLastFrameMs;

    // Only the position of kOkPlace is used.
    ok_ = new CSkinButton(this, kIdOk, PlaceInPixels(kOkPlace).GetPosition());
    ok_->SetBitmaps(ResourceId::kOkNormal, ResourceId::kOkHover, ResourceId::kOkPressed);

    bool lastLoaded = false;
    // lastLoaded keeps only the last frame's result, so an earlier frame that fails does not stop
    // the animation: it shows an empty logo for its time.
    for (int frame = 0; frame < kFrameCount; ++frame)
        lastLoaded = frames_[static_cast<std::size_t>(frame)].LoadJpegResource(ResourceId::kFirstLogoFrame + frame);

    const wxRect logoPlace = PlaceInPixels(kLogoPlace);
    logo_ = new wxStaticBitmap(this, kIdLogo, LoadBitmapBundle(ResourceId::kAboutLogo), logoPlace.GetPosition(),
                               logoPlace.GetSize());

    // The button, Enter and Esc (OnCharHook) and the close box all end through Finish.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(wxID_OK); }, kIdOk);
    Bind(wxEVT_CHAR_HOOK, &CAboutDlg::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Finish(wxID_CANCEL); });
    logoTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowNextLogoFrame(); });

    // Without the last picture the still logo stays and nothing moves.
    if (!lastLoaded)
        return;
    logo_->SetBitmap(frames_[kFrameCount - 1].GetBitmap());
    shownFrame_ = kFrameCount - 1;
    logoTimer_.StartOnce(kFirstShowMs);
    // The first tick, kFirstShowMs later, shows frame 0.
    currentFrame_ = 0;
}

CAboutDlg::~CAboutDlg()
{
    logoTimer_.Stop();
}

void CAboutDlg::ShowNextLogoFrame()
{
    const std::size_t frame = static_cast<std::size_t>(currentFrame_);
    // The timer is armed with the time of the frame shown now. Example: frame 5 stays up 1000 ms,
    // then frame 6 appears.
    logoTimer_.StartOnce(frameTimes_[frame]);
    // A frame that did not load clears the logo for its time.
    logo_->SetBitmap(frames_[frame].HasBitmap() ? frames_[frame].GetBitmap() : wxNullBitmap);
    shownFrame_ = currentFrame_;
    // After the last frame the index wraps to 0, so the loop runs until the timer is stopped.
    currentFrame_ = (currentFrame_ + 1) % kFrameCount;
}

void CAboutDlg::Finish(int code)
{
    logoTimer_.Stop();
    FinishDialog(*this, code);
}

void CAboutDlg::OnCharHook(wxKeyEvent& event)
{
    // Other keys are skipped on, so the dialog's usual key handling still runs.
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        Finish(wxID_OK);
        break;
    case WXK_ESCAPE:
        Finish(wxID_CANCEL);
        break;
    default:
        event.Skip();
    }
}

int ShowAboutDialog(wxWindow* owner)
{
    CAboutDlg dialog(DialogOwner(owner));
    return dialog.ShowModal();
}

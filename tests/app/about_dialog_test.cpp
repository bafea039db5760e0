// The About box: its texts and colours, the logo animation's frames and
// times, and its links opened through a fake xdg-open on PATH.
#include "app/about_dialog.h"
#include "app/build_config.h"
#include "app/static_link.h"
#include "controls/skin_button.h"

#include "fake_desktop_opener.h"
#include "gl_host/event_pump.h"
#include "support/case_name.h"
#include "support/dialog_testing.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// The two link colours the dialog is checked against: blue before a link is followed, white after.
const wxColour kUnvisited(100, 100, 255);
const wxColour kVisited(255, 255, 255);

// Pumps events until `done` holds, for up to 10 s.
bool PumpUntil(const std::function<bool()>& done)
{
    // The deadline is fixed once. Each round pumps 20 ms of events and then tests done again, so a
    // condition that never holds returns false after about 10 s instead of hanging the test.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        PumpEvents(20);
    }
    return true;
}

// --- The logo animation ---

// How long frame k stays up, counted out for each frame.
int ExpectedFrameTime(int frame)
{
    // Frame 0 stays 100 ms, frames 5 and 26 one second each, frame 44 four seconds, and every
    // other frame 90 ms. Over frames 0 to 44 that is 100 + 2 x 1000 + 4000 + 41 x 90 = 9790 ms per
    // cycle.
    switch (frame) {
    case 0: return 100;
    case 5:
    case 26: return 1000;
    case 44: return 4000;
    default: return 90;
    }
}

bool ShowsBitmapOf(const CAboutDlg& dialog, int frame)
{
    const wxBitmap shown = dialog.GetLogo()->GetBitmap();
    const wxBitmap& wanted = dialog.GetLogoFrame(frame).GetBitmap();
    if (!shown.IsOk() || !wanted.IsOk() || shown.GetSize() != wanted.GetSize())
        return false;
    const wxImage a = shown.ConvertToImage();
    const wxImage b = wanted.ConvertToImage();
    // The sizes were checked equal, so both images hold width x height x 3 RGB bytes and are
    // compared byte by byte. Any alpha is not compared.
    return std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

TEST(AboutDialogTest, LogoShowsTheLastFrameForASecondThenRunsEveryFrameForItsTime)
{
    CAboutDlg dialog(nullptr);
    for (int frame = 0; frame < CAboutDlg::kFrameCount; ++frame)
        ASSERT_TRUE(dialog.GetLogoFrame(frame).HasBitmap()) << "frame " << frame;
    // Right after construction the last frame is up and the timer waits a second. The current
    // frame is already 0, the next one to show.
    EXPECT_EQ(dialog.GetShownFrame(), 44);
    EXPECT_TRUE(ShowsBitmapOf(dialog, 44));
    EXPECT_EQ(dialog.GetLogoTimerInterval(), 1000);
    EXPECT_EQ(dialog.GetCurrentFrame(), 0);

    // Two whole cycles, as the timer would step them.
    for (int step = 0; step < 2 * CAboutDlg::kFrameCount; ++step) {
        // The modulo wraps back to 0 after the last frame, so the second cycle also checks the
        // step from the last frame to the first.
        const int frame = step % CAboutDlg::kFrameCount;
        dialog.ShowNextLogoFrame();
        ASSERT_EQ(dialog.GetShownFrame(), frame) << "step " << step;
        EXPECT_EQ(dialog.GetLogoTimerInterval(), ExpectedFrameTime(frame)) << "frame " << frame;
        EXPECT_TRUE(ShowsBitmapOf(dialog, frame)) << "frame " << frame;
    }
    // Neighbouring frames differ, so the comparison above can tell them apart.
    EXPECT_FALSE(ShowsBitmapOf(dialog, 0));
}

TEST(AboutDialogTest, TheTimerMovesTheLogoOnAfterTheFirstSecond)
{
    CAboutDlg dialog(nullptr);
    dialog.Show();
    // 700 ms is under the first one-second interval, so frame 44 must still show. PumpUntil then
    // waits for the timer, and the next frame must be 0.
    PumpEvents(700); // a timer never fires early
    EXPECT_EQ(dialog.GetShownFrame(), 44);
    EXPECT_TRUE(PumpUntil([&] { return dialog.GetShownFrame() != 44; }));
    EXPECT_EQ(dialog.GetShownFrame(), 0);
    dialog.Hide();
}

// --- Texts, colours, buttons ---

TEST(AboutDialogTest, WhiteTextsOnBlackAndUnvisitedLinks)
{
    CAboutDlg dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "About Morfello");
    EXPECT_EQ(dialog.GetBackgroundColour(), *wxBLACK);
    EXPECT_EQ(dialog.GetClientSize(), wxSize(471, 315));

    std::vector<wxString> texts;
    // Link controls are skipped, so only plain labels are collected and checked for white text.
    for (wxWindow* child : dialog.GetChildren()) {
        auto* text = dynamic_cast<wxStaticText*>(child);
        if (!text || dynamic_cast<CStaticLink*>(child))
            continue;
        texts.push_back(text->GetLabel());
        EXPECT_EQ(text->GetForegroundColour(), *wxWHITE) << text->GetLabel();
    }
    // At least the version line and the three headings. texts[0] relies on the version label being
    // the first plain label among the children.
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0], "Morfello 1.4");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Design:"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Contact:"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Web:"), texts.end());

    const std::string mail = BuildConfig::kContactMail;
    for (CStaticLink* link : {dialog.GetMailLink(), dialog.GetWebLink()}) {
        EXPECT_EQ(link->GetLinkColour(), kUnvisited);
        EXPECT_EQ(link->GetForegroundColour(), kUnvisited);
        EXPECT_EQ(link->GetBackgroundColour(), *wxBLACK);
        EXPECT_TRUE(link->GetFont().GetUnderlined());
        EXPECT_FALSE(link->IsVisited());
        ASSERT_NE(CStaticLink::LinkCursor(), nullptr);
    }
    EXPECT_EQ(dialog.GetMailLink()->GetId(), 1038);
    EXPECT_EQ(dialog.GetMailLink()->GetLabel().utf8_string(), mail);
    // The mail target is the label's address behind a mailto: scheme with a subject query, so both
    // come from the same build setting.
    EXPECT_EQ(dialog.GetMailLink()->GetTarget().utf8_string(), "mailto:" + mail + "?subject=Morfello");
    EXPECT_EQ(dialog.GetWebLink()->GetId(), 1037);
    EXPECT_EQ(dialog.GetWebLink()->GetTarget().utf8_string(), std::string(BuildConfig::kProductPageUrl));
    // Ties the product page setting to the host setting, so a change to one shows up here.
    EXPECT_EQ(std::string(BuildConfig::kProductPageUrl), "https://" + std::string(BuildConfig::kWebHost) + "/morfello");

    CSkinButton* ok = dialog.GetOkButton();
    EXPECT_EQ(ok->GetId(), 1030);
    EXPECT_EQ(ok->GetSize(), wxSize(62, 45));
    EXPECT_EQ(ok->GetShownBackgroundColour(), *wxBLACK);
}

struct CloseCase {
    const char* name;
    std::function<void(CAboutDlg&)> close;
    int result;
};

// Gives each parameterised case its name in gtest's output.
void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class AboutDialogCloseTest : public testing::TestWithParam<CloseCase> {};

TEST_P(AboutDialogCloseTest, ClosesWithItsResultAndStopsTheLogo)
{
    int result = wxID_NONE;
    bool timerStopped = false;
    // wxTEST_DIALOG runs the dialog modally and hands it to the lambda while it is up. The lambda
    // closes it the case's way, records whether the logo timer interval has dropped to 0, and
    // returns the dialog's return code as the modal result.
    wxTEST_DIALOG(result = ShowAboutDialog(nullptr), ExpectModalRun<CAboutDlg>([&](CAboutDlg* dialog) {
                      GetParam().close(*dialog);
                      timerStopped = dialog->GetLogoTimerInterval() == 0;
                      return dialog->GetReturnCode();
                  }));
    EXPECT_EQ(result, GetParam().result);
    EXPECT_TRUE(timerStopped);
}

void Press(CAboutDlg& dialog, int key)
{
    // A char-hook event reaches the dialog before any child control sees the key, as Enter or
    // Escape typed into the box would.
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = key;
    dialog.ProcessWindowEvent(event);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AboutDialogCloseTest,
    testing::Values(CloseCase{"OkButton",
                              [](CAboutDlg& dialog) {
                                  wxCommandEvent click(wxEVT_BUTTON, 1030);
                                  click.SetEventObject(dialog.GetOkButton());
                                  // Sent to the button itself with the OK button's id checked
                                  // above, so the click takes the path a real mouse click takes.
                                  dialog.GetOkButton()->ProcessWindowEvent(click);
                              },
                              wxID_OK},
                    CloseCase{"Enter", [](CAboutDlg& dialog) { Press(dialog, WXK_RETURN); }, wxID_OK},
                    CloseCase{"Escape", [](CAboutDlg& dialog) { Press(dialog, WXK_ESCAPE); }, wxID_CANCEL}),
    CaseName());

// --- Links ---

class AboutLinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The beep becomes a counter, and the hook it replaces is kept so that TearDown puts it
        // back for later tests.
        previousBeep_ = CStaticLink::SetBeepHook([this] { ++beeps; });
    }
    void TearDown() override { CStaticLink::SetBeepHook(previousBeep_); }

    int beeps = 0;

private:
    CStaticLink::BeepHook previousBeep_;
};

TEST_F(AboutLinkTest, ClickedMailLinkOpensANewMessageAndTurnsWhite)
{
    // The fake opener's argument is the exit code it ends with; 0 is success.
    CFakeDesktopOpener opener(0);
    CAboutDlg dialog(nullptr);
    CStaticLink* mail = dialog.GetMailLink();
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(mail);
    mail->ProcessWindowEvent(click);

    // The link is opened asynchronously, so events are pumped until it marks itself visited.
    ASSERT_TRUE(PumpUntil([&] { return mail->IsVisited(); }));
    EXPECT_EQ(opener.LastCall(),
              std::vector<std::string>{"mailto:" + std::string(BuildConfig::kContactMail) + "?subject=Morfello"});
    EXPECT_EQ(mail->GetLinkColour(), kVisited);
    EXPECT_EQ(mail->GetForegroundColour(), kVisited);
    EXPECT_EQ(beeps, 0);
    EXPECT_FALSE(dialog.GetWebLink()->IsVisited());

    // A new box has new links: unvisited again.
    CAboutDlg reopened(nullptr);
    EXPECT_FALSE(reopened.GetMailLink()->IsVisited());
    EXPECT_EQ(reopened.GetMailLink()->GetLinkColour(), kUnvisited);
}

TEST_F(AboutLinkTest, WebLinkOpensTheProductPage)
{
    CFakeDesktopOpener opener(0);
    CAboutDlg dialog(nullptr);
    dialog.GetWebLink()->FollowLink();
    ASSERT_TRUE(PumpUntil([&] { return dialog.GetWebLink()->IsVisited(); }));
    EXPECT_EQ(opener.LastCall(), std::vector<std::string>{BuildConfig::kProductPageUrl});
}

struct FailCase {
    const char* name;
    int exitCode; // of the fake xdg-open; < 0: none on PATH
};

void PrintTo(const FailCase& c, std::ostream* out) { *out << c.name; }

class AboutLinkFailTest : public AboutLinkTest, public testing::WithParamInterface<FailCase> {};

TEST_P(AboutLinkFailTest, LinkThatCannotBeOpenedBeepsAndKeepsItsColour)
{
    CFakeDesktopOpener opener(GetParam().exitCode);
    CAboutDlg dialog(nullptr);
    CStaticLink* web = dialog.GetWebLink();
    web->FollowLink();
    // After the first beep, another 100 ms of events gives a second beep from the same failure
    // time to show up.
    EXPECT_TRUE(PumpUntil([&] { return beeps > 0; }));
    PumpEvents(100);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(web->IsVisited());
    EXPECT_EQ(web->GetLinkColour(), kUnvisited);
    EXPECT_EQ(web->GetForegroundColour(), kUnvisited);
    // With -1 there is no opener on PATH, so no call is recorded and LastCall is not checked.
    if (GetParam().exitCode >= 0) {
        EXPECT_EQ(opener.LastCall(), std::vector<std::string>{BuildConfig::kProductPageUrl}); // it did run
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AboutLinkFailTest,
                         testing::Values(FailCase{"NoProgramForTheAddress", 3}, FailCase{"ActionFailed", 4},
                                         FailCase{"NoXdgOpen", -1}),
                         CaseName());

TEST_F(AboutLinkTest, AnswerAfterTheBoxClosedIsIgnored)
{
    CFakeDesktopOpener opener(0);
    {
        CAboutDlg dialog(nullptr);
        // The dialog is destroyed right after the link is followed, while the opener may still be
        // running.
        dialog.GetMailLink()->FollowLink();
    }
    // xdg-open ends after its label is gone: nothing to colour, nothing to crash.
    EXPECT_TRUE(PumpUntil([&] { return !opener.LastCall().empty(); }));
    // More pumping after the call is recorded, so the late answer reaches the event loop before
    // the beep count is checked.
    PumpEvents(200);
    EXPECT_EQ(beeps, 0);
}

TEST_F(AboutLinkTest, LinkWithoutTargetOpensItsOwnText)
{
    CFakeDesktopOpener opener(0);
    wxDialog parent(nullptr, wxID_ANY, "links");
    // Created with new and parented to the dialog, which destroys its children. The link gets a
    // label but no target.
    auto* link = new CStaticLink;
    link->Create(&parent, wxID_ANY, "https://example.org/page");
    link->FollowLink();
    ASSERT_TRUE(PumpUntil([&] { return link->IsVisited(); }));
    EXPECT_EQ(opener.LastCall(), std::vector<std::string>{"https://example.org/page"});

    auto* empty = new CStaticLink;
    empty->Create(&parent, wxID_ANY, wxString());
    empty->FollowLink(); // nothing to open: nothing happens
    PumpEvents(100);
    EXPECT_EQ(beeps, 0);
    EXPECT_FALSE(empty->IsVisited());
}

} // namespace

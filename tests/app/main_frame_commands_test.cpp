// The main window's menu, accelerators and commands.
#include "main_window_fixture.h"

#include "fake_desktop_opener.h"

#include "app/about_dialog.h"
#include "app/app_constants.h"
#include "app/build_config.h"
#include "app/help_book.h"
#include "app/main_form_view.h"
#include "app/camera_options_dialog.h"
#include "capture/camera.h"
#include "capture/device_settings_dialog.h"
#include "app/snapshot_sequence.h"
#include "render/render_constants.h"
#include "support/dialog_testing.h"

#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpwnd.h>
#include <wx/menu.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace AppConst;

namespace {

// Offers two YUY2 formats, 320x240 and 640x480, so high quality mode can switch capture to width
// 640. The colour option makes its frames green, which the full-screen test counts on the screen.
const std::string kCamera = FakeCamera("Cam", "YUY2@320x240 YUY2@640x480", "color=00ff00");
// Offers 320x240 only, so asking for high quality gets the camera's refusal message, and capture
// stays at 320.
const std::string kSmallCamera = FakeCamera("Small Cam", "YUY2@320x240", "color=00ff00");

// Each test opens the window itself through OpenWith, so it can pick its cameras and change the
// frame before the frame is shown.
class MainFrameCommandTest : public MainWindowTest {
protected:
    // beforeShow gets the frame after it is created and before Show. The display-adapter test uses
    // it to lower the texture limit before start-up uses the view.
    void OpenWith(const std::string& cameras, const std::function<void(CMainFrame&)>& beforeShow = nullptr)
    {
        // Settings are written before the frame exists, so it starts from the fixture's store:
        // high quality off, and the save folder set to the test's picture folder.
        StoreSettings();
        ASSERT_TRUE(Open(cameras, MainFrameServices::Default(), beforeShow));
    }
};

// ---------------------------------------------------------------- menu

struct MenuItemCase {
    // A separator is matched by the empty string's first character. Its id is never compared.
    const char* label; // empty: a separator
    int id;
};

TEST_F(MainFrameCommandTest, MenuBarHoldsTheItemsInOrder)
{
    OpenWith(kCamera);
    // The menus in bar order. Each label is written as GetItemLabel returns it, with the ampersand
    // mnemonic and any tab-separated key text.
    const std::vector<std::pair<const char*, std::vector<MenuItemCase>>> menus = {
        {"&File",
         {{"&Print\tP", kCmdPrint},
          {"Record &Video\tR", kCmdRecordVideo},
          {"Printer &Setup...", kCmdPrinterSetup},
          {"", 0},
          {"E&xit", kCmdExit}}},
        {"&View",
         {{"&Open Saved Images Folder...", kCmdOpenSavedImagesFolder},
          {"Open Saved &Videos Folder...", kCmdOpenSavedVideosFolder},
          {"", 0},
          {"&Zoom Boost", kCmdZoomBoost},
          {"", 0},
          {"Full Screen Display\tEsc", kCmdFullScreen}}},
        {"&Options",
         {{"&Video Settings...", kCmdVideoSettings},
          {"Camera Options...", kCmdCameraOptions},
          {"", 0},
          {"Wait 3 Seconds Before Taking Picture", kCmdPictureDelay},
          {"", 0},
          {"&High Quality Mode", kCmdHighQuality}}},
        {"&Help",
         {{"&Contents...", kCmdHelpContents},
          {"&Keyboard Shortcuts...", kCmdKeyboardShortcuts},
          {"", 0},
          {"Check For &Updates...", kCmdCheckForUpdates},
          {"&Visit Our Web Site...", kCmdVisitWebSite},
          {"", 0},
          {"&About Morfello...", kCmdAbout}}},
    };
    wxMenuBar* bar = Frame().GetMenuBar();
    // This stops the test when the counts differ, so menus[m] never indexes past the end of either
    // side.
    ASSERT_EQ(bar->GetMenuCount(), menus.size());
    for (size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(bar->GetMenuLabel(m), menus[m].first);
        const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
        // The same guard for items, so menus[m].second[i++] stays inside the expected list.
        ASSERT_EQ(items.size(), menus[m].second.size()) << menus[m].first;
        size_t i = 0;
        for (const wxMenuItem* item : items) {
            const MenuItemCase& expected = menus[m].second[i++];
            // Separator rows skip the label and id checks. The index i is already advanced, so the
            // message names the item one-based.
            if (!*expected.label) {
                EXPECT_TRUE(item->IsSeparator()) << menus[m].first << " item " << i;
                continue;
            }
            EXPECT_EQ(item->GetItemLabel(), expected.label);
            EXPECT_EQ(item->GetId(), expected.id) << expected.label;
        }
    }
    // The three toggles carry check marks; Full Screen is never checked.
    for (int id : {kCmdZoomBoost, kCmdPictureDelay, kCmdHighQuality})
        EXPECT_TRUE(bar->FindItem(id)->IsCheckable()) << id;
    // Full Screen is a command with no check mark, although Esc switches it both ways.
    EXPECT_FALSE(bar->FindItem(kCmdFullScreen)->IsCheckable());
}

// F10 opens the menus from the keyboard, and Esc closes them again, as
// after Alt+F; the Esc closing a menu does not also switch to full screen.
TEST_F(MainFrameCommandTest, EscClosesAMenuOpenedWithF10)
{
    OpenWith(kCamera);
    // The counter sits in a shared pointer because the bound lambdas stay on the frame after this
    // test body returns. Each lambda holds a copy of the pointer, which keeps the int alive.
    auto open = std::make_shared<int>(0);
    // Open adds one and close takes one away, so zero means no menu is open. Skip lets the frame's
    // own handlers see each event too.
    Frame().Bind(wxEVT_MENU_OPEN, [open](wxMenuEvent& event) {
        ++*open;
        event.Skip();
    });
    Frame().Bind(wxEVT_MENU_CLOSE, [open](wxMenuEvent& event) {
        --*open;
        event.Skip();
    });
    // F10 goes through PressKey, so the form has the focus and the pointer is over the window
    // before the key.
    PressKey(WXK_F10);
    ASSERT_TRUE(WaitFor([open] { return *open > 0; }, 3000)) << "F10 opened no menu";
    wxUIActionSimulator sim;
    // Esc goes straight to whatever holds the keyboard. PressKey would move the pointer and set
    // the focus, and either could close the menu by itself.
    sim.Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([open] { return *open == 0; }, 3000)) << "the menu is still open";
    // The pump gives a stray full-screen command time to arrive before the check.
    PumpEvents(300);
    EXPECT_FALSE(Frame().IsFullScreen());
    // The menu closed, the window's keys are back.
    PressKey(WXK_RIGHT);
    // The effect moving from 0 to 1 shows that the form gets its keys again after the menu.
    EXPECT_EQ(Frame().View().GetEffect(), 1);
}

TEST_F(MainFrameCommandTest, AcceleratorsAreFiveKeysWithoutModifiers)
{
    OpenWith(kCamera);
    // GetCommand returns -1 for a key event that no entry of the table matches; the cases written
    // with -1 rely on that.
    const wxAcceleratorTable* keys = Frame().GetAcceleratorTable();
    ASSERT_TRUE(keys && keys->IsOk());
    struct KeyCase {
        int key;
        bool control, shift, alt;
        int command; // -1: no command
    };
    const KeyCase cases[] = {
        {'P', false, false, false, kCmdPrint},
        {WXK_ESCAPE, false, false, false, kCmdFullScreen},
        {WXK_LEFT, false, false, false, kCmdPreviousEffect},
        {WXK_RIGHT, false, false, false, kCmdNextEffect},
        {WXK_SPACE, false, false, false, kCmdPhoto},
        // A modifier makes it another key; no item has a key of its own
        // beyond these (Exit has no Ctrl+Q).
        {'P', true, false, false, -1},
        {WXK_ESCAPE, false, true, false, -1},
        {WXK_RIGHT, false, false, true, -1},
        {'Q', true, false, false, -1},
        {'Z', false, false, false, -1},
    };
    for (const KeyCase& c : cases) {
        // Only the key code and the three modifier flags are set, since those are what the table
        // lookup compares.
        wxKeyEvent press(wxEVT_KEY_DOWN);
        press.m_keyCode = c.key;
        press.SetControlDown(c.control);
        press.SetShiftDown(c.shift);
        press.SetAltDown(c.alt);
        EXPECT_EQ(keys->GetCommand(press), c.command)
            << "key " << c.key << (c.control ? " +Ctrl" : "") << (c.shift ? " +Shift" : "") << (c.alt ? " +Alt" : "");
    }
}

TEST_F(MainFrameCommandTest, KeyboardShortcutsBoxHasItsExactText)
{
    OpenWith(kCamera);
    Command(kCmdKeyboardShortcuts);
    // The command records exactly one box in messages_.
    ASSERT_EQ(messages_.messages.size(), 1u);
    const auto& box = messages_.messages[0];
    EXPECT_EQ(box.caption, "Morfello - Keyborad Shortcuts");
    EXPECT_EQ(box.icon, MessageIcon::Information);
    // The whole text is compared, including the final run of 65 spaces, so any change in wording
    // or spacing fails here.
    EXPECT_EQ(box.text, "ESC: Full screen mode\n\nSpace Bar: Take a picture\n\nArrow Keys: Change effects\n\n"
                        "P: Print\n\nR: Record video\n\nDelete: Delete a picture in the viewer\n\n" +
                            std::string(65, ' '));
}

// ---------------------------------------------------------------- toggles

TEST_F(MainFrameCommandTest, TogglesFlipAndShowTheirCheckMarks)
{
    OpenWith(kCamera);
    // Zoom Boost starts unchecked under the settings OpenWith stored. MenuChecked refreshes the
    // menu's update state before it reads.
    EXPECT_FALSE(MenuChecked(kCmdZoomBoost));
    Command(kCmdZoomBoost);
    EXPECT_TRUE(MenuChecked(kCmdZoomBoost));
    // The check mark and the view's zoom change together, and a second command clears both.
    EXPECT_TRUE(Frame().View().GetZoom());
    Command(kCmdZoomBoost);
    EXPECT_FALSE(Frame().View().GetZoom());

    EXPECT_FALSE(MenuChecked(kCmdPictureDelay));
    Command(kCmdPictureDelay);
    EXPECT_TRUE(MenuChecked(kCmdPictureDelay));
    // The change is the user's: it is in the store at once, not only at close.
    EXPECT_EQ(StoredSettings().PictureDelay, 1);
    Command(kCmdPictureDelay);
    EXPECT_FALSE(MenuChecked(kCmdPictureDelay));
    EXPECT_EQ(StoredSettings().PictureDelay, 0);
}

TEST_F(MainFrameCommandTest, EscTwiceReturnsToTheWindowRendering)
{
    OpenWith(kCamera);
    // Kept so the test can check that the render window returns to this parent after full screen.
    wxWindow* videoArea = Form().VideoArea();
    PressKey(WXK_ESCAPE);
    ASSERT_TRUE(Frame().IsFullScreen());
    ASSERT_TRUE(Frame().View().IsFullScreen());
    // The full-screen window covers the display and shows the help lines.
    EXPECT_GE(Frame().View().GetWindow()->GetSize().x, 1280);
    EXPECT_TRUE(Frame().View().IsHelpVisible());
    EXPECT_EQ(Frame().View().GetHelpLines(),
              (std::vector<std::string>{"Press 'Esc' to exit", "Use the arrow keys to change effects",
                                        "Press 'P' to print", "Press 'Space Bar' to take a picture",
                                        "Press 'R' to record video"}));
    EXPECT_TRUE(Frame().View().IsRenderTimerRunning());
    // The arrow keys work in full screen too.
    PressKey(WXK_RIGHT, Frame().View().GetWindow());
    EXPECT_EQ(Frame().View().GetEffect(), 1);

    PressKey(WXK_ESCAPE, Frame().View().GetWindow());
    EXPECT_FALSE(Frame().IsFullScreen());
    EXPECT_FALSE(Frame().View().IsFullScreen());
    ASSERT_NE(Frame().View().GetWindow(), nullptr);
    // After the second Esc the render window is back in the video area at 640x480, not suspended,
    // with its timer running.
    EXPECT_EQ(Frame().View().GetWindow()->GetParent(), videoArea);
    EXPECT_EQ(Frame().View().GetWindow()->GetSize(), wxSize(640, 480));
    EXPECT_FALSE(Frame().View().IsSuspended());
    EXPECT_TRUE(Frame().View().IsRenderTimerRunning());
    // Rendering goes on in the window: the camera's green comes through.
    Frame().View().Unfreeze();
    PumpEvents(500);
    EXPECT_GT(CountPixelsNear(ScreenImage(Frame().View().GetWindow()), wxColour(0, 255, 0), 40), 640 * 480 / 2);
}

TEST_F(MainFrameCommandTest, EscThatClosesAMenuDoesNotSwitchToFullScreen)
{
    OpenWith(kCamera);
    wxMenuBar* bar = Frame().GetMenuBar();
    // This point, 60 pixels in from the bar's left edge and halfway down, is where the test clicks
    // to open the View menu.
    const wxPoint viewTitle = bar->GetScreenPosition() + wxPoint(60, bar->GetSize().y / 2);
    int opened = 0, closed = 0;
    Frame().Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) { ++opened; event.Skip(); });
    Frame().Bind(wxEVT_MENU_CLOSE, [&](wxMenuEvent& event) { ++closed; event.Skip(); });
    wxUIActionSimulator sim;
    sim.MouseMove(viewTitle);
    sim.MouseClick();
    PumpEvents(400);
    ASSERT_EQ(opened, 1) << "the View menu did not open";
    // Esc is sent while the menu is open, and it may only close the menu. The close count is
    // checked later, after a click.
    sim.Char(WXK_ESCAPE);
    PumpEvents(300);
    EXPECT_FALSE(Frame().IsFullScreen());
    // Once the menu is gone, Esc is the full-screen key again.
    sim.MouseMove(Form().VideoArea()->GetScreenRect().GetTopLeft() + wxPoint(300, 200));
    sim.MouseClick();
    PumpEvents(300);
    ASSERT_EQ(closed, 1) << "the View menu did not close";
    // With no menu open, Esc switches to full screen, and a second Esc on the full-screen window
    // switches back.
    PressKey(WXK_ESCAPE);
    EXPECT_TRUE(Frame().IsFullScreen());
    PressKey(WXK_ESCAPE, Frame().View().GetWindow());
    EXPECT_FALSE(Frame().IsFullScreen());
}

TEST_F(MainFrameCommandTest, CountdownGreysTheItemsThatWouldDisturbIt)
{
    OpenWith(kCamera);
    // The picture delay is on, so Space starts a countdown instead of taking the picture at once.
    Command(kCmdPictureDelay);
    GoLive();
    // These four toggles must be greyed during the countdown. The other commands listed below stay
    // enabled throughout.
    const int toggles[] = {kCmdZoomBoost, kCmdFullScreen, kCmdPictureDelay, kCmdHighQuality};
    const int others[] = {kCmdPrint,           kCmdPrinterSetup,  kCmdExit,          kCmdOpenSavedImagesFolder,
                          kCmdOpenSavedVideosFolder, kCmdVideoSettings, kCmdCameraOptions, kCmdHelpContents,
                          kCmdKeyboardShortcuts, kCmdCheckForUpdates, kCmdVisitWebSite, kCmdAbout};
    for (int id : toggles)
        EXPECT_TRUE(MenuEnabled(id)) << id;

    // Space is the Photo accelerator; with the delay on, it starts the countdown.
    PressKey(' ');
    ASSERT_TRUE(Frame().CountdownRunning());
    for (int id : toggles)
        EXPECT_FALSE(MenuEnabled(id)) << id;
    for (int id : others)
        EXPECT_TRUE(MenuEnabled(id)) << id;
    // A greyed command is ignored, from the key as from the menu.
    PressKey(WXK_ESCAPE);
    Command(kCmdZoomBoost);
    Command(kCmdPictureDelay);
    EXPECT_FALSE(Frame().IsFullScreen());
    EXPECT_FALSE(Frame().ZoomBoost());
    EXPECT_TRUE(Frame().PictureDelay());
    // The arrow keys still work.
    PressKey(WXK_RIGHT);
    EXPECT_EQ(Frame().View().GetEffect(), 1);

    // The countdown must end within 5 s, after which every toggle is enabled again.
    ASSERT_TRUE(WaitFor([this] { return !Frame().CountdownRunning(); }, 5000));
    for (int id : toggles)
        EXPECT_TRUE(MenuEnabled(id)) << id;
}

// ---------------------------------------------------------------- quality

TEST_F(MainFrameCommandTest, HighQualityRefusedByTheCameraIsSaidAndUnchecked)
{
    OpenWith(kSmallCamera);
    ASSERT_FALSE(MenuChecked(kCmdHighQuality));
    Command(kCmdHighQuality);
    // Exactly one message, and its text names the camera as the cause.
    ASSERT_EQ(messages_.Texts(), std::vector<std::string>{"Sorry, this camera does not support high quality mode."});
    EXPECT_EQ(messages_.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(messages_.messages[0].caption, "Morfello");
    EXPECT_FALSE(MenuChecked(kCmdHighQuality));
    // Neither the stored setting nor the capture width changes; capture stays at 320.
    EXPECT_EQ(Frame().Settings().Values().HighQuality, 0);
    EXPECT_EQ(Frame().Camera()->State().GetCaptureSize().width, 320);
}

TEST_F(MainFrameCommandTest, HighQualityRefusedByTheDisplayAdapterIsSaid)
{
    // The texture limit of 512 is set before Show. It is lower than the 640-wide frames of high
    // quality, so the display adapter's refusal is shown instead.
    OpenWith(kCamera, [](CMainFrame& frame) { frame.View().SetTextureLimitForTesting(512); });
    Command(kCmdHighQuality);
    ASSERT_EQ(messages_.Texts(),
              std::vector<std::string>{"Sorry, your display adapter does not support high quality mode."});
    EXPECT_EQ(messages_.messages[0].icon, MessageIcon::Information);
    EXPECT_FALSE(MenuChecked(kCmdHighQuality));
    EXPECT_EQ(Frame().Camera()->State().GetCaptureSize().width, 320);
}

TEST_F(MainFrameCommandTest, HighQualityOnAndOffWithoutMessages)
{
    OpenWith(kCamera);
    Command(kCmdHighQuality);
    EXPECT_TRUE(MenuChecked(kCmdHighQuality));
    EXPECT_EQ(Frame().Camera()->State().GetCaptureSize().width, 640);
    // The view's frame size follows the capture: 640x480 while high quality is on.
    EXPECT_EQ(Frame().View().GetFrameSize(), wxSize(640, 480));
    Command(kCmdHighQuality);
    EXPECT_FALSE(MenuChecked(kCmdHighQuality));
    EXPECT_EQ(Frame().Camera()->State().GetCaptureSize().width, 320);
    // There are no messages in either direction, and rendering keeps running through both
    // switches.
    EXPECT_TRUE(messages_.messages.empty());
    EXPECT_TRUE(Frame().View().IsRenderTimerRunning());
}

TEST_F(MainFrameCommandTest, CameraOptionsSavesTheSettingsWhenItCloses)
{
    OpenWith(kSmallCamera);
    // High quality asked for while the camera runs at 320: the save corrects it.
    Frame().Settings().Values().HighQuality = 1;
    Command(kCmdPictureDelay);
    // Cancelled: the settings are stored all the same.
    wxTEST_DIALOG(Command(kCmdCameraOptions),
                  wxExpectDismissableModal<CCameraOptionsDialog>(wxID_CANCEL));
    // The stored values show the correction to 0 and the delay set before the dialog, so the
    // settings are saved however the dialog closes.
    const MorfelloSettings stored = StoredSettings();
    EXPECT_EQ(stored.HighQuality, 0);
    EXPECT_EQ(stored.PictureDelay, 1);
    EXPECT_EQ(Frame().Settings().Values().HighQuality, 0);
}

TEST_F(MainFrameCommandTest, CameraDialogsAndAboutOpenOverTheWindow)
{
    // A camera with a colour balance, so that its settings window has controls.
    OpenWith(FakeCamera("Cam", "YUY2@320x240", "color=00ff00,balance=1"));
    wxTEST_DIALOG(Command(kCmdCameraOptions),
                  ExpectModalRun<CCameraOptionsDialog>([this](CCameraOptionsDialog* dialog) {
                      EXPECT_EQ(dialog->GetParent(), &Frame());
                      return wxID_OK;
                  }));
    wxTEST_DIALOG(Command(kCmdVideoSettings),
                  ExpectModalRun<CDeviceSettingsDialog>([this](CDeviceSettingsDialog* dialog) {
                      EXPECT_EQ(dialog->GetTitle(), "Capture Source Properties");
                      EXPECT_EQ(dialog->GetParent(), &Frame());
                      return wxID_CLOSE;
                  }));
    wxTEST_DIALOG(Command(kCmdAbout), ExpectModalRun<CAboutDlg>([this](CAboutDlg* dialog) {
                      EXPECT_EQ(dialog->GetTitle(), "About Morfello");
                      EXPECT_EQ(dialog->GetParent(), &Frame());
                      return wxID_OK;
                  }));
}

// ---------------------------------------------------------------- desktop

// The path, once it is a folder (else a text that no call matches).
std::string MadeFolder(const std::string& path)
{
    // When no folder exists, the marked text makes the equality check below fail with a readable
    // value.
    return std::filesystem::is_directory(path) ? path : "(not made) " + path;
}

struct DesktopCase {
    const char* name;
    int command;
    // Builds the single argument expected from the test's picture folder.
    std::string (*expected)(const std::string& pictureFolder);
};

// gtest prints a parameter through this, so failures show the case's name.
void PrintTo(const DesktopCase& c, std::ostream* out) { *out << c.name; }

// Parameterised by DesktopCase. It does not derive from MainFrameCommandTest, so the test calls
// StoreSettings and Open itself.
class DesktopCommandTest : public MainWindowTest, public testing::WithParamInterface<DesktopCase> {};

TEST_P(DesktopCommandTest, HandsTheAddressOrFolderToXdgOpen)
{
    const DesktopCase c = GetParam();
    // The fake opener is made before the window opens, so it is in place for the command's call.
    CFakeDesktopOpener xdgOpen;
    StoreSettings();
    ASSERT_TRUE(Open(kCamera));
    Command(c.command);
    ASSERT_TRUE(xdgOpen.WaitForCalls(1));
    // Exactly one call, carrying exactly one argument.
    EXPECT_EQ(xdgOpen.Calls(), std::vector<std::vector<std::string>>{{c.expected(pictureFolder_)}});
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DesktopCommandTest,
    testing::Values(
        DesktopCase{"SavedImagesFolder", kCmdOpenSavedImagesFolder, [](const std::string& f) { return f; }},
        // The desktop names none here: "Videos" in the home folder, made.
        DesktopCase{"SavedVideosFolder", kCmdOpenSavedVideosFolder,
                    [](const std::string&) { return MadeFolder(TestHome() + "/Videos"); }},
        DesktopCase{"WebSite", kCmdVisitWebSite,
                    [](const std::string&) { return std::string("https://") + BuildConfig::kWebHost + "/morfello"; }},
        DesktopCase{"Updates", kCmdCheckForUpdates,
                    [](const std::string&) {
                        return std::string("https://") + BuildConfig::kWebHost + "/morfello/updates/1_4";
                    }}),
    [](const testing::TestParamInfo<DesktopCase>& info) { return info.param.name; });

TEST_F(MainFrameCommandTest, EmptySaveFolderOpensNothing)
{
    // The opener is made first again. The save folder is emptied after opening, and only in the
    // frame's own settings.
    CFakeDesktopOpener xdgOpen;
    OpenWith(kCamera);
    Frame().Settings().Values().SaveFolder.clear();
    Command(kCmdOpenSavedImagesFolder);
    // No call may arrive within 500 ms.
    EXPECT_TRUE(xdgOpen.NoCallsWithin(500));
}

TEST_F(MainFrameCommandTest, HelpContentsShowsTheBookAtItsContents)
{
    OpenWith(kCamera);
    // The pump lets the help frame come up before it is inspected.
    Command(kCmdHelpContents);
    PumpEvents(300);
    wxHtmlHelpController& help = Frame().Help()->Controller();
    wxHtmlHelpWindow* window = help.GetHelpWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(help.GetFrame(), nullptr);
    EXPECT_TRUE(help.GetFrame()->IsShown());
    const wxHtmlHelpData* book = window->GetData();
    ASSERT_EQ(book->GetBookRecArray().size(), 1u);
    EXPECT_EQ(book->GetBookRecArray()[0].GetTitle(), "Morfello Help");
    // The book, then Welcome and its nine topics: every page of the book.
    const wxHtmlHelpDataItems& contents = book->GetContentsArray();
    // Eleven entries: the book's own entry, then ten pages from index.html on.
    ASSERT_EQ(contents.size(), 11u);
    EXPECT_EQ(contents[0].name, "Morfello Help");
    EXPECT_EQ(contents[1].name, "Welcome to Morfello");
    std::vector<std::string> pages;
    // Starts at 1 to skip the book's own entry, which names no topic page.
    for (size_t i = 1; i < contents.size(); ++i)
        pages.push_back(contents[i].page.utf8_string());
    EXPECT_EQ(pages, (std::vector<std::string>{"index.html", "effects.html", "pictures.html", "viewer.html",
                                               "printing.html", "recording.html", "fullscreen.html", "options.html",
                                               "keys.html", "troubleshooting.html"}));
    EXPECT_FALSE(book->GetIndexArray().empty());
    // It opened at the first topic, with every topic in sight.
    EXPECT_TRUE(window->GetHtmlWindow()->GetOpenedPageTitle().Contains("Welcome to Morfello"));
    EXPECT_EQ(help.GetFrame()->GetTitle(), "Morfello Help - Welcome to Morfello");
    wxTreeCtrl* tree = window->GetTreeCtrl();
    ASSERT_NE(tree, nullptr);
    // A hidden root counts as expanded, since its children then show at the top level.
    EXPECT_TRUE(tree->IsExpanded(tree->GetRootItem()) || tree->HasFlag(wxTR_HIDE_ROOT));
    // Large enough for a page beside the contents, whose titles show whole:
    // 900 x 640 with a window manager's frame, whose size the toolkit learns
    // only as the frame comes (it may be a few pixels out then).
    const wxSize viewer = help.GetFrame()->GetSize();
    EXPECT_NEAR(viewer.x, 900, 8);
    EXPECT_NEAR(viewer.y, 640, 8);
    // One more pump lets the tree lay out its items before they are measured.
    PumpEvents(100);
    // A breadth-first walk. items grows as children are appended, so the index loop visits each
    // item once and measures its label.
    std::vector<wxTreeItemId> items{tree->GetRootItem()};
    for (size_t i = 0; i < items.size(); ++i) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(items[i], cookie); child.IsOk();
             child = tree->GetNextChild(items[i], cookie))
            items.push_back(child);
        wxRect text;
        // The true argument asks for the label text's rectangle only, without the indent and
        // button.
        ASSERT_TRUE(tree->GetBoundingRect(items[i], text, true)) << tree->GetItemText(items[i]);
        // A right edge within the client width means the title shows whole.
        EXPECT_LE(text.GetRight(), tree->GetClientSize().x) << tree->GetItemText(items[i]);
    }
    // Closed here so that TearDown's check for open windows does not report the help frame.
    help.GetFrame()->Close(true);
    PumpEvents(100);
}

} // namespace

/*
 * Shared fixture and helpers for tests that drive the real main window. SetUp points
 * XDG_CONFIG_HOME at a temporary folder and replaces picture printing with a recorder.
 * StoreSettings writes settings before Open sets the fake cameras, creates the frame and waits for
 * start-up, the render context and a first camera frame. Command, PressKey and ClickAt send their
 * events and pump the loop, so the effects can be checked when they return. TearDown closes the
 * frame, fails the test for any window left open, and puts back the print hook, cameras and
 * environment.
 */
#include "main_window_fixture.h"

#include "app/main_form_view.h"
#include "desktop_session.h"
#include "capture/camera.h"
#include "fakes/fake_cameras.h"
#include "pictures/picture_print_hook.h"
#include "support/test_environment.h"

#include <wx/fileconf.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <gdk/gdk.h>

#include <chrono>
#include <cstdlib>

namespace {

// The print hook that was in place before SetUp, put back by TearDown.
PicturePrintFunction g_previousPrint;

} // namespace

std::string FakeCamera(const std::string& name, const std::string& formats, const std::string& look)
{
    // Comma-separated key=value pairs. The look is appended only when it is not empty, so no
    // trailing comma appears.
    std::string description = "name=" + name + ",formats=" + formats;
    if (!look.empty())
        description += "," + look;
    return description;
}

std::string PortraitCamera(const std::string& formats)
{
    return FakeCamera("Portrait Cam", formats, "picture=" + PortraitPicturePath());
}

void MainWindowTest::SetUp()
{
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Remembered so TearDown can set it back; a variable that was unset is kept as an empty
    // string.
    oldConfigHome_ = old ? old : "";
    configHome_ = MakeTempFolder("config");
    pictureFolder_ = MakeTempFolder("pictures");
    ASSERT_FALSE(configHome_.empty());
    ASSERT_FALSE(pictureFolder_.empty());
    setenv("XDG_CONFIG_HOME", configHome_.c_str(), 1);
    // Each printed picture is kept in printed_ and reported as printed.
    g_previousPrint = SetPicturePrintFunction([this](wxWindow*, const CPicture& picture) {
        printed_.push_back(picture);
        return PrintResult::Printed;
    });
}

void MainWindowTest::TearDown()
{
    // The frame is closed first, so the windows it owns go before the check for leftovers.
    Close();
    // Every window of the program went with the main window.
    PumpEvents(50);
    for (wxWindow* window : wxTopLevelWindows)
        ADD_FAILURE() << "window left open: " << window->GetLabel().utf8_string() << " "
                      << window->GetClassInfo()->GetClassName();
    SetPicturePrintFunction(g_previousPrint);
    SetFakeCameras("");
    setenv("XDG_CONFIG_HOME", oldConfigHome_.c_str(), 1);
}

void MainWindowTest::StoreSettings(const std::function<void(MorfelloSettings&)>& change, int autoFullScreen)
{
    MorfelloSettings settings;
    // High quality is off, so each test starts at 320 capture unless it asks for more.
    settings.HighQuality = 0;
    SetFolderText(settings.SaveFolder, wxString::FromUTF8(pictureFolder_));
    if (change)
        change(settings);
    SaveSettings(settings);
    // A nonzero value is added to the same file after SaveSettings, under the settings group; zero
    // leaves the file as saved.
    if (autoFullScreen) {
        wxFileConfig store(wxString(), wxString(), SettingsFilePath(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        store.SetPath(SettingsConst::kGroup);
        store.Write(SettingsConst::kAutoFullScreen, autoFullScreen);
        store.Flush();
    }
}

MorfelloSettings MainWindowTest::StoredSettings() const
{
    MorfelloSettings settings;
    LoadSettings(settings);
    return settings;
}

CMainFrame* MainWindowTest::Open(const std::string& cameras, MainFrameServices services,
                                 const std::function<void(CMainFrame&)>& beforeShow)
{
    SetFakeCameras(cameras);
    frame_ = CreateMainWindow(std::move(services), false);
    if (!frame_)
        return nullptr;
    // The frame is placed at the screen's origin, so the screen points the tests compute line up
    // with it.
    frame_->Move(0, 0);
    if (beforeShow)
        beforeShow(*frame_);
    frame_->Show();
    // None of these waits is asserted; a missed one shows up later in the test that depends on it.
    WaitFor([this] { return frame_->IsStartUpFinished(); }, 20000);
    if (frame_->View().GetWindow())
        WaitFor([this] { return frame_->View().MakeCurrent(); }, 5000);
    // Allows up to 1 s for the camera to accept its first frame.
    WaitFor([this] { return frame_->Camera() && frame_->Camera()->State().FramesAccepted(); }, 1000);
    return frame_.get();
}

void MainWindowTest::Close()
{
    if (!frame_)
        return;
    frame_->Close(true);
    frame_ = nullptr;
    // The pump after the reset lets the close and destroy events run.
    PumpEvents(100);
}

CMainFormView& MainWindowTest::Form() { return *frame_->Form(); }

void MainWindowTest::GoLive()
{
    frame_->View().Unfreeze();
    WaitFor([this] { return frame_->Camera() && frame_->Camera()->IsRunning(); }, 5000);
    PumpEvents(400);
}

void MainWindowTest::Command(int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame_.get());
    frame_->ProcessWindowEvent(command);
    PumpEvents(20);
}

bool MainWindowTest::MenuEnabled(int id)
{
    // UpdateMenus runs the update handlers first, so the enabled and checked states are current.
    frame_->GetMenuBar()->UpdateMenus();
    return frame_->GetMenuBar()->IsEnabled(id);
}

bool MainWindowTest::MenuChecked(int id)
{
    frame_->GetMenuBar()->UpdateMenus();
    return frame_->GetMenuBar()->IsChecked(id);
}

void MainWindowTest::PressKey(int keyCode, wxWindow* target)
{
    wxWindow* focus = target ? target : frame_->Form();
    wxWindow* top = wxGetTopLevelParent(focus);
    top->Raise();
    // Without a window manager the keyboard follows the pointer.
    wxUIActionSimulator sim;
    // The pointer is moved to (300, 200) inside the top-level window before the focus is set,
    // because the keyboard follows it.
    sim.MouseMove(top->GetScreenRect().GetTopLeft() + wxPoint(300, 200));
    focus->SetFocus();
    PumpEvents(100);
    sim.Char(keyCode);
    // The pump after the key lets accelerators and their handlers run before the caller checks.
    PumpEvents(200);
}

void MainWindowTest::ClickAt(wxWindow* window, const wxPoint& point, bool doubleClick)
{
    wxGetTopLevelParent(window)->Raise();
    if (doubleClick) {
        // The toolkit's simulator runs this program's event loop between the
        // two clicks; on a busy machine that can outlast the double-click
        // time, and two single clicks arrive. xdotool sends both clicks from
        // outside, apart by a fixed short delay, as a hand does.
        const int scale = Desktop::WindowScale();
        Desktop::Click(window->ClientToScreen(point) * scale, true);
        PumpEvents(200);
        return;
    }
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(point));
    PumpEvents(100);
    sim.MouseClick();
    PumpEvents(200);
}

wxImage ScreenImage(wxWindow* window)
{
    wxGetTopLevelParent(window)->Raise();
    PumpEvents(50);
    // Straight from the X server: what is on the screen now, windows included.
    const wxSize size = window->GetClientSize();
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    // Reads from the root window, so any window on top shows in the image as it does on the
    // screen.
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), origin.x, origin.y, size.x, size.y);
    if (!pixbuf)
        return wxImage();
    wxImage image(size.x, size.y, false);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            // Each row starts at its rowstride, and the channel count may be 3 or 4; only the
            // first three bytes are copied.
            const guchar* p = pixels + y * stride + x * channels;
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    g_object_unref(pixbuf);
    return image;
}

int CountPixelsNear(const wxImage& image, const wxColour& colour, int tolerance)
{
    int count = 0;
    const unsigned char* rgb = image.GetData();
    // wxImage keeps 3 bytes per pixel, so rgb advances by 3 over width times height pixels.
    const int pixels = image.GetWidth() * image.GetHeight();
    for (int i = 0; i < pixels; ++i, rgb += 3)
        if (std::abs(rgb[0] - colour.Red()) <= tolerance && std::abs(rgb[1] - colour.Green()) <= tolerance &&
            std::abs(rgb[2] - colour.Blue()) <= tolerance)
            ++count;
    return count;
}

std::string ItemsCutByTheEdge(const CNoScrollListCtrl& list)
{
    const wxRect client(list.GetClientSize());
    std::string cut;
    for (int item = 0; item < list.GetItemCount(); ++item) {
        wxRect rect;
        // An item counts only when it is partly in sight: it meets the client area without lying
        // wholly inside. The result is empty when no item is cut.
        if (list.GetItemRect(item, rect) && rect.Intersects(client) && !client.Contains(rect))
            cut += " " + std::to_string(item) + " at x " + std::to_string(rect.x);
    }
    return cut;
}

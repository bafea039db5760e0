// The whole program's main window under the test display, with fake cameras,
// a config folder and a picture folder of its own per test, message boxes
// and prints caught, and helpers to type keys, click and wait.
#pragma once

#include "app/main_frame.h"
#include "controls/no_scroll_list_ctrl.h"
#include "base/settings_store.h"
#include "fakes/fake_cameras.h"
#include "fakes/message_recorder.h"
#include "base/picture.h"
#include "support/hang_guard.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/weakref.h>

#include <functional>
#include <string>
#include <vector>

class CMainFormView;

// A fake camera description for SetFakeCameras().
std::string FakeCamera(const std::string& name, const std::string& formats, const std::string& look = "");
std::string PortraitCamera(const std::string& formats = "YUY2@320x240 YUY2@640x480");

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the settings store as the program would find it at start.
    // SaveFolder defaults to the test's picture folder.
    void StoreSettings(const std::function<void(MorfelloSettings&)>& change = nullptr, int autoFullScreen = 0);
    MorfelloSettings StoredSettings() const;

    // Makes and shows the main window with these cameras and waits for its
    // start-up. beforeShow runs on the window before it is shown.
    CMainFrame* Open(const std::string& cameras, MainFrameServices services = MainFrameServices::Default(),
                     const std::function<void(CMainFrame&)>& beforeShow = nullptr);
    // Closes it as the user would, and lets it go.
    void Close();

    CMainFrame& Frame() { return *frame_; }
    CMainFormView& Form();

    // Lets the picture live: ends the freeze after the view's first set-up,
    // then waits until camera frames are being drawn.
    void GoLive();

    // Sends a command as the menu does.
    void Command(int id);
    // The menu item's state after the menus were brought up to date.
    bool MenuEnabled(int id);
    bool MenuChecked(int id);

    // Types a key for real (X test extension) into the focused window of the
    // program, after putting the keyboard focus into target (default: the form).
    void PressKey(int keyCode, wxWindow* target = nullptr);
    // Clicks (or double-clicks) for real at a client point of a window.
    void ClickAt(wxWindow* window, const wxPoint& point, bool doubleClick = false);

    static bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
    {
        return WaitWithHangGuard(condition, timeoutMs, [] { PumpEvents(10); });
    }

    std::string configHome_;
    std::string pictureFolder_;
    CMessageRecorder messages_;
    std::vector<CPicture> printed_;

private:
    // Cleared by itself when the window goes (Exit, a failed creation).
    wxWeakRef<CMainFrame> frame_;
    std::string oldConfigHome_;
};

// What a window shows on the screen now (its client area), read back from the display.
wxImage ScreenImage(wxWindow* window);
// Pixels of the image close to a colour (each channel within tolerance).
int CountPixelsNear(const wxImage& image, const wxColour& colour, int tolerance);
// The items of a list that it shows only in part (cut by its edge): empty when
// every item is whole in sight or wholly out of it.
std::string ItemsCutByTheEdge(const CNoScrollListCtrl& list);

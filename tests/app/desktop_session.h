// The test display as a user's desktop meets the program from outside: the
// program's windows on the screen (found by their X class, as a desktop's
// task bar finds them), where they are, real keys and clicks (XTest, through
// xdotool), and the ways a desktop closes a window. Works with or without a
// window manager on the display (tests/support/with_window_manager.sh).
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

class wxTopLevelWindow;

#include <functional>
#include <string>
#include <vector>

namespace Desktop {

using WindowId = unsigned long;

struct Window {
    WindowId id = 0;
    std::string title;
    // The window's own area on the screen, and with the window manager's
    // frame around it (the same without a window manager).
    wxRect inside;
    wxRect outer;
};

// The scale of the program's windows (GDK_SCALE, 1 without it): real pixels
// on the screen to one of the window's logical pixels.
int WindowScale();

// A window manager manages the display (_NET_SUPPORTING_WM_CHECK).
bool WindowManagerRuns();
wxRect ScreenRect();

// Where a window is (any window of the display, by its X id), or one of
// this process's own top-level windows.
Window Describe(WindowId id);
Window Describe(const wxTopLevelWindow& window);

// The program's visible top-level windows, in stacking order, bottom first.
std::vector<Window> ProgramWindows();
// The same of the windows a process made (this test program's own, say).
std::vector<Window> ProcessWindows(long pid);
// The first visible program window whose title starts with titleStart.
bool FindWindow(const std::string& titleStart, Window& found);
// Waits (up to timeoutMs) for such a window; false when none came.
bool WaitForWindow(const std::string& titleStart, Window& found, int timeoutMs = 20000);
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs);

// What a display (any, by its name) shows now, read from its X server; an
// invalid image when it cannot be read.
wxImage ScreenOf(const std::string& displayName);

// Whether a window has the keyboard (the X input focus is on it or inside it).
bool HasKeyboard(const Window& window);

// Gives the keyboard to a window: through the window manager where one
// runs, else by X focus with the pointer over it.
void Focus(const Window& window);
// Types keys (xdotool syntax: "alt+h", "space", "Escape") into the window
// that has the keyboard focus.
void Keys(const std::string& keys);
// Whether a menu of any program is open on the screen.
bool MenuShown();
// Opens a menu with its keys ("alt+f"), waits until it is open, then types
// an item's key ("x"); false when no menu opened.
bool ChooseFromMenu(const std::string& menuKeys, const std::string& itemKey);
void Click(const wxPoint& screenPoint, bool doubleClick = false);

// Closes the window as the desktop does. With a window manager: its close
// button on the window's frame, or its task bar (_NET_CLOSE_WINDOW) when
// another window hides the button. Without one: the close request
// (WM_DELETE_WINDOW) a window manager sends.
void CloseButton(const Window& window);
// Alt+F4 to the focused window where a window manager runs (it binds the
// key to close); without one the same close request.
void CloseKey(const Window& window);

// The colour on the screen at a point; whether every pixel of an area of the
// screen is within tolerance (the sum of the channels' differences) of a colour.
wxColour ColourAt(const wxPoint& screenPoint);
bool ColourIsNear(const wxColour& shown, const wxColour& wanted, int tolerance);
bool AreaIsAll(const wxRect& screenArea, const wxColour& wanted, int tolerance);

// A command's standard output (for xdotool, xprop).
std::string Run(const std::string& command);

// A desktop panel along the bottom of the screen while it lives: a dock
// window that keeps height pixels for itself, which a window manager takes
// off the work area.
class Panel {
public:
    explicit Panel(int height);
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

private:
    WindowId id_ = 0;
};

} // namespace Desktop

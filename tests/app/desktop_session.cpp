#include "desktop_session.h"

#include <wx/toplevel.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace Desktop {

namespace {

constexpr const char* kProgramClass = "io.github.morfello.Morfello";

// A connection of our own: the test program's toolkit has its own.
Display* Connection()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

Atom Intern(const char* name) { return XInternAtom(Connection(), name, False); }

// A property of 32-bit items (CARDINAL, WINDOW), as longs.
std::vector<long> LongProperty(WindowId window, const char* name, Atom type)
{
    std::vector<long> values;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(Connection(), window, Intern(name), 0, 64, False, type, &actualType, &format, &count,
                           &after, &data) == Success &&
        data && format == 32) {
        const long* items = reinterpret_cast<const long*>(data);
        values.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return values;
}

std::string Title(WindowId window)
{
    std::string title;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(Connection(), window, Intern("_NET_WM_NAME"), 0, 1024, False, Intern("UTF8_STRING"),
                           &actualType, &format, &count, &after, &data) == Success &&
        data && format == 8)
        title.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(Connection(), window, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

bool IsProgramWindow(WindowId window)
{
    XClassHint hint{};
    if (!XGetClassHint(Connection(), window, &hint))
        return false;
    const bool ours = hint.res_name && std::string(hint.res_name) == kProgramClass;
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return ours;
}

void Collect(WindowId window, std::vector<Window>& found)
{
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(Connection(), window, &root, &parent, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i) {
        const WindowId child = children[i];
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(Connection(), child, &attributes) || attributes.map_state != IsViewable)
            continue;
        if (!IsProgramWindow(child)) {
            Collect(child, found); // a window manager's frame holds the window
            continue;
        }
        found.push_back(Describe(child));
    }
    if (children)
        XFree(children);
}

} // namespace

Window Describe(WindowId id)
{
    Window entry;
    entry.id = id;
    entry.title = Title(id);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(Connection(), id, &attributes))
        return entry;
    int x = 0, y = 0;
    ::Window ignored = 0;
    XTranslateCoordinates(Connection(), id, DefaultRootWindow(Connection()), 0, 0, &x, &y, &ignored);
    entry.inside = wxRect(x, y, attributes.width, attributes.height);
    entry.outer = entry.inside;
    const std::vector<long> extents = LongProperty(id, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() == 4) { // left, right, top, bottom
        entry.outer = wxRect(x - extents[0], y - extents[2], attributes.width + extents[0] + extents[1],
                             attributes.height + extents[2] + extents[3]);
    }
    return entry;
}

Window Describe(const wxTopLevelWindow& window)
{
    GdkWindow* shown = window.GetHandle() ? gtk_widget_get_window(window.GetHandle()) : nullptr;
    return shown ? Describe(gdk_x11_window_get_xid(shown)) : Window();
}

namespace {

void SendCloseRequest(const Window& window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.id;
    event.xclient.message_type = Intern("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(Intern("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(Connection(), window.id, False, NoEventMask, &event);
    XFlush(Connection());
}

} // namespace

std::string Run(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        pclose(pipe);
    }
    return text;
}

bool WindowManagerRuns()
{
    const std::vector<long> check =
        LongProperty(DefaultRootWindow(Connection()), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !check.empty() && check[0] != 0;
}

wxRect ScreenRect()
{
    Display* display = Connection();
    const int screen = DefaultScreen(display);
    return wxRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen));
}

std::vector<Window> ProgramWindows()
{
    std::vector<Window> found;
    XSync(Connection(), False);
    Collect(DefaultRootWindow(Connection()), found);
    return found;
}

bool FindWindow(const std::string& titleStart, Window& found)
{
    for (const Window& window : ProgramWindows())
        if (window.title.rfind(titleStart, 0) == 0) {
            found = window;
            return true;
        }
    return false;
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

bool WaitForWindow(const std::string& titleStart, Window& found, int timeoutMs)
{
    return WaitUntil([&] { return FindWindow(titleStart, found); }, timeoutMs);
}

void Focus(const Window& window)
{
    const std::string id = std::to_string(window.id);
    if (WindowManagerRuns()) {
        Run("xdotool windowactivate --sync " + id + " 2>/dev/null");
    } else {
        // Without a window manager the keyboard follows the pointer.
        const wxPoint middle(window.inside.x + window.inside.width / 2, window.inside.y + window.inside.height / 2);
        Run("xdotool mousemove --sync " + std::to_string(middle.x) + " " + std::to_string(middle.y));
        Run("xdotool windowfocus --sync " + id + " 2>/dev/null");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

void Keys(const std::string& keys)
{
    Run("xdotool key --clearmodifiers " + keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

void Click(const wxPoint& point, bool doubleClick)
{
    Run("xdotool mousemove --sync " + std::to_string(point.x) + " " + std::to_string(point.y));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Run(std::string("xdotool click ") + (doubleClick ? "--repeat 2 --delay 80 " : "") + "1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

void CloseButton(const Window& window)
{
    if (!WindowManagerRuns() || window.outer == window.inside) {
        SendCloseRequest(window);
        return;
    }
    // The close button is the last of the title bar's buttons, at its right end.
    const int titleBar = window.inside.y - window.outer.y;
    Click(wxPoint(window.inside.GetRight() - titleBar / 2, window.outer.y + titleBar / 2));
}

void CloseKey(const Window& window)
{
    if (!WindowManagerRuns()) {
        SendCloseRequest(window);
        return;
    }
    Focus(window);
    Keys("alt+F4");
}

} // namespace Desktop

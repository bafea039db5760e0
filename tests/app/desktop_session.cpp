#include "desktop_session.h"

#include "support/hang_guard.h"

#include <wx/toplevel.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <iterator>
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

// Whether a window was made by that process (_NET_WM_PID, which GTK sets).
bool MadeBy(WindowId window, long pid)
{
    const std::vector<long> owner = LongProperty(window, "_NET_WM_PID", XA_CARDINAL);
    return !owner.empty() && owner[0] == pid;
}

// The visible windows under window that are wanted, in stacking order, bottom first.
void Collect(WindowId window, const std::function<bool(WindowId)>& wanted, std::vector<Window>& found)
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
        if (!wanted(child)) {
            Collect(child, wanted, found); // a window manager's frame holds the window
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

// What a task bar or pager does to close a window: asks the window manager,
// which sends the window its close request.
void AskWindowManagerToClose(const Window& window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.id;
    event.xclient.message_type = Intern("_NET_CLOSE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2; // from a pager or task bar
    XSendEvent(Connection(), DefaultRootWindow(Connection()), False,
               SubstructureNotifyMask | SubstructureRedirectMask, &event);
    XFlush(Connection());
}

// The child of the root that holds the window (its window manager frame, or
// the window itself without one).
WindowId TopLevelAncestor(WindowId window)
{
    const WindowId rootWindow = DefaultRootWindow(Connection());
    for (;;) {
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(Connection(), window, &root, &parent, &children, &count))
            return window;
        if (children)
            XFree(children);
        if (parent == rootWindow || parent == 0)
            return window;
        window = parent;
    }
}

// The top-level window (frame) the pointer would hit at a point of the screen.
WindowId TopLevelAt(const wxPoint& point)
{
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    WindowId hit = 0;
    if (!XQueryTree(Connection(), DefaultRootWindow(Connection()), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = count; i-- > 0 && hit == 0;) { // top of the stack first
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(Connection(), children[i], &attributes) && attributes.map_state == IsViewable &&
            wxRect(attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
                   attributes.height + 2 * attributes.border_width)
                .Contains(point))
            hit = children[i];
    }
    if (children)
        XFree(children);
    return hit;
}

// Moves the pointer and clicks in one xdotool call: the X server takes the
// motion before the click. (xdotool's --sync waits for a motion event, which
// never comes when the pointer is already there.)
void MoveAndClick(const wxPoint& point, int clicks)
{
    Run("timeout 10 xdotool mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) + " click" +
        (clicks > 1 ? " --repeat " + std::to_string(clicks) + " --delay 80" : std::string()) + " 1");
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

int WindowScale()
{
    const char* scale = std::getenv("GDK_SCALE");
    const int value = scale ? std::atoi(scale) : 1;
    return value > 1 ? value : 1;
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
    Collect(DefaultRootWindow(Connection()), IsProgramWindow, found);
    return found;
}

std::vector<Window> ProcessWindows(long pid)
{
    std::vector<Window> found;
    XSync(Connection(), False);
    Collect(DefaultRootWindow(Connection()), [pid](WindowId window) { return MadeBy(window, pid); }, found);
    return found;
}

bool HasKeyboard(const Window& window)
{
    ::Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(Connection(), &focus, &revertTo);
    const WindowId rootWindow = DefaultRootWindow(Connection());
    while (focus != 0 && focus != PointerRoot && focus != rootWindow) {
        if (focus == window.id)
            return true;
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(Connection(), focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        focus = parent;
    }
    return false;
}

wxImage ScreenOf(const std::string& displayName)
{
    Display* connection = XOpenDisplay(displayName.c_str());
    if (!connection)
        return wxImage();
    const int screen = DefaultScreen(connection);
    const int width = DisplayWidth(connection, screen), height = DisplayHeight(connection, screen);
    XImage* shot = XGetImage(connection, RootWindow(connection, screen), 0, 0, width, height, AllPlanes, ZPixmap);
    wxImage image;
    if (shot) {
        image.Create(width, height, false);
        unsigned char* rgb = image.GetData();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, rgb += 3) {
                const unsigned long pixel = XGetPixel(shot, x, y);
                rgb[0] = static_cast<unsigned char>((pixel & shot->red_mask) >> __builtin_ctzl(shot->red_mask));
                rgb[1] = static_cast<unsigned char>((pixel & shot->green_mask) >> __builtin_ctzl(shot->green_mask));
                rgb[2] = static_cast<unsigned char>((pixel & shot->blue_mask) >> __builtin_ctzl(shot->blue_mask));
            }
        XDestroyImage(shot);
    }
    XCloseDisplay(connection);
    return image;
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
    // The program runs in a process of its own: nothing here to pump.
    return WaitWithHangGuard(condition, timeoutMs, [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
}

bool WaitForWindow(const std::string& titleStart, Window& found, int timeoutMs)
{
    return WaitUntil([&] { return FindWindow(titleStart, found); }, timeoutMs);
}

// The pauses after focus, keys and clicks give the program the moment it needs
// to take them in before the next (a menu must be open before its letter
// comes); what they lead to is waited for by the tests' conditions.
constexpr int kSettleMs = 150;

void Focus(const Window& window)
{
    const std::string id = std::to_string(window.id);
    // "timeout": xdotool's --sync waits for ever when what it waits for never comes.
    if (WindowManagerRuns()) {
        Run("timeout 5 xdotool windowactivate --sync " + id + " 2>/dev/null");
    } else {
        // Without a window manager the keyboard follows the pointer.
        const wxPoint middle(window.inside.x + window.inside.width / 2, window.inside.y + window.inside.height / 2);
        Run("timeout 5 xdotool mousemove " + std::to_string(middle.x) + " " + std::to_string(middle.y));
        Run("timeout 5 xdotool windowfocus --sync " + id + " 2>/dev/null");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
}

void Keys(const std::string& keys)
{
    Run("timeout 10 xdotool key --clearmodifiers " + keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
}

bool MenuShown()
{
    const Atom kinds[] = {Intern("_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"), Intern("_NET_WM_WINDOW_TYPE_POPUP_MENU"),
                          Intern("_NET_WM_WINDOW_TYPE_MENU")};
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(Connection(), DefaultRootWindow(Connection()), &root, &parent, &children, &count))
        return false;
    bool shown = false;
    for (unsigned i = 0; i < count && !shown; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(Connection(), children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        for (const long type : LongProperty(children[i], "_NET_WM_WINDOW_TYPE", XA_ATOM))
            shown = shown || std::find(std::begin(kinds), std::end(kinds), static_cast<Atom>(type)) != std::end(kinds);
    }
    if (children)
        XFree(children);
    return shown;
}

bool ChooseFromMenu(const std::string& menuKeys, const std::string& itemKey)
{
    Keys(menuKeys);
    // The item's key reaches the menu only once it is open; before, it goes
    // to the window (a busy machine can take a while to open it).
    if (!WaitUntil(MenuShown, 10000))
        return false;
    Keys(itemKey);
    return true;
}

void Click(const wxPoint& point, bool doubleClick)
{
    MoveAndClick(point, doubleClick ? 2 : 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
}

void CloseButton(const Window& window)
{
    if (!WindowManagerRuns() || window.outer == window.inside) {
        SendCloseRequest(window);
        return;
    }
    // The close button is the last of the title bar's buttons, at its right end.
    const int titleBar = window.inside.y - window.outer.y;
    const wxPoint button(window.inside.GetRight() - titleBar / 2, window.outer.y + titleBar / 2);
    // A window above it (the full-screen view, a dialog) hides the button: the
    // desktop's other way, its task bar, closes the window then.
    if (TopLevelAt(button) != TopLevelAncestor(window.id)) {
        AskWindowManagerToClose(window);
        return;
    }
    Click(button);
}

namespace {

// A TrueColor display of 8 bits a channel, as the test display is.
wxColour PixelColour(unsigned long pixel) { return wxColour((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff); }

int Distance(const wxColour& a, const wxColour& b)
{
    return std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) + std::abs(a.Blue() - b.Blue());
}

} // namespace

bool ColourIsNear(const wxColour& shown, const wxColour& wanted, int tolerance)
{
    return shown.IsOk() && Distance(shown, wanted) <= tolerance;
}

wxColour ColourAt(const wxPoint& point)
{
    XImage* image = XGetImage(Connection(), DefaultRootWindow(Connection()), point.x, point.y, 1, 1, AllPlanes,
                              ZPixmap);
    if (!image)
        return wxColour();
    const wxColour colour = PixelColour(XGetPixel(image, 0, 0));
    XDestroyImage(image);
    return colour;
}

bool AreaIsAll(const wxRect& area, const wxColour& wanted, int tolerance)
{
    XImage* image = XGetImage(Connection(), DefaultRootWindow(Connection()), area.x, area.y, area.width, area.height,
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool all = true;
    for (int y = 0; y < area.height && all; ++y)
        for (int x = 0; x < area.width && all; ++x)
            all = Distance(PixelColour(XGetPixel(image, x, y)), wanted) <= tolerance;
    XDestroyImage(image);
    return all;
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

Panel::Panel(int height)
{
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const wxRect screen = ScreenRect();
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
    const ::Window window =
        XCreateWindow(display, DefaultRootWindow(display), 0, screen.height - height, static_cast<unsigned>(screen.width),
                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixel,
                      &attributes);
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dock), 1);
    // Left, right, top, bottom, then where each side's band starts and ends.
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, screen.width - 1};
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 4);
    XMapWindow(display, window);
    XFlush(display);
    id_ = window;
}

Panel::~Panel()
{
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    XDestroyWindow(display, id_);
    XFlush(display);
}

} // namespace Desktop

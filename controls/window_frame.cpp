#include "controls/window_frame.h"

#include "controls/control_constants.h"

#include <wx/toplevel.h>
#include <wx/utils.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace {

// The frame extents the window manager set on the window, if it set them.
bool ReadFrameExtents(Display* display, Window window, Atom property, FrameExtents& extents)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, 4, False, XA_CARDINAL, &type, &format,
                                          &count, &after, &data);
    const bool found = status == Success && type == XA_CARDINAL && format == 32 && count == 4 && data;
    if (found) {
        const long* values = reinterpret_cast<const long*>(data);
        extents = FrameExtents{static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                               static_cast<int>(values[3])};
    }
    if (data)
        XFree(data);
    return found;
}

} // namespace

wxSize OwnSize(wxTopLevelWindow& window)
{
    if (!window.GetHandle())
        return window.GetSize();
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(window.GetHandle()), &width, &height);
    return {width, height};
}

FrameExtents AskFrameExtents(wxTopLevelWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    if (!widget)
        return {};
    gtk_widget_realize(widget);
    GdkWindow* shown = gtk_widget_get_window(widget);
    if (!shown || !GDK_IS_X11_WINDOW(shown))
        return {};
    // Only a window manager that says it answers is asked (none says nothing).
    if (!gdk_x11_screen_supports_net_wm_hint(gdk_window_get_screen(shown),
                                             gdk_atom_intern_static_string("_NET_REQUEST_FRAME_EXTENTS")))
        return {};
    // X counts device pixels, the toolkit its own (GDK_SCALE of them).
    const int scale = std::max(1, gdk_window_get_scale_factor(shown));
    Display* display = GDK_WINDOW_XDISPLAY(shown);
    const Window id = GDK_WINDOW_XID(shown);
    const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", False);

    // A window manager leaves the grip for resizing off a window of fixed
    // size; the toolkit tells it the size is fixed only as the window shows,
    // so it is told here first, or the frame asked for would count the grip.
    if (!window.HasFlag(wxRESIZE_BORDER)) {
        const wxSize size = OwnSize(window);
        XSizeHints* hints = XAllocSizeHints();
        if (hints) {
            long supplied = 0;
            XGetWMNormalHints(display, id, hints, &supplied);
            hints->flags |= PMinSize | PMaxSize;
            hints->min_width = hints->max_width = size.x * scale;
            hints->min_height = hints->max_height = size.y * scale;
            XSetWMNormalHints(display, id, hints);
            XFree(hints);
        }
    }

    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = id;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(display);
    // The answer is a property on the window: read it back rather than take
    // events out of the toolkit's queue.
    FrameExtents extents;
    for (int waited = 0; waited <= ControlConst::kFrameExtentsWaitMs; waited += ControlConst::kFrameExtentsPollMs) {
        if (ReadFrameExtents(display, id, property, extents)) {
            auto toolkitPixels = [scale](int pixels) { return (pixels + scale - 1) / scale; };
            return FrameExtents{toolkitPixels(extents.left), toolkitPixels(extents.right), toolkitPixels(extents.top),
                                toolkitPixels(extents.bottom)};
        }
        wxMilliSleep(ControlConst::kFrameExtentsPollMs);
    }
    return {};
}

wxPoint CentreIn(const wxRect& area, const wxSize& size)
{
    const int x = area.x + std::max(0, (area.width - size.x) / 2);
    const int y = area.y + std::max(0, (area.height - size.y) / 2);
    return {x, y};
}

void CentreWithFrameIn(wxTopLevelWindow& window, const wxRect& area)
{
    if (!window.GetHandle())
        return;
    const FrameExtents frame = AskFrameExtents(window);
    const wxSize own = OwnSize(window);
    const wxSize outer(own.x + frame.left + frame.right, own.y + frame.top + frame.bottom);
    window.Move(CentreIn(area, outer));
}

wxRect OuterRect(wxTopLevelWindow& window)
{
    GdkWindow* shown = window.GetHandle() ? gtk_widget_get_window(window.GetHandle()) : nullptr;
    if (!shown)
        return window.GetScreenRect();
    GdkRectangle outer{};
    gdk_window_get_frame_extents(shown, &outer);
    return {outer.x, outer.y, outer.width, outer.height};
}

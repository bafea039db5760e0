#include "app/display_loss.h"

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <X11/Xlib.h>

#include <unistd.h>

namespace {

std::function<void()> g_lastWords;
XIOErrorHandler g_toolkitHandler = nullptr;

int OnDisplayLost(Display* display)
{
    // Once only: the last words may meet the broken connection again.
    static bool spoken = false;
    if (!spoken) {
        spoken = true;
        if (g_lastWords)
            g_lastWords();
    }
    if (g_toolkitHandler)
        return g_toolkitHandler(display); // says which display went, and exits
    _exit(1);
}

} // namespace

void SetDisplayLossLastWords(std::function<void()> lastWords) { g_lastWords = std::move(lastWords); }

void InstallDisplayLossHandler()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return;
    XIOErrorHandler previous = XSetIOErrorHandler(&OnDisplayLost);
    if (previous != &OnDisplayLost)
        g_toolkitHandler = previous;
}

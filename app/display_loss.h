// The program's X display going away (the user logs out, the X server ends
// or its connection breaks) ends the program at once, as it ends every GTK
// program: the toolkit's handler of the lost connection says so on standard
// error and exits with status 1. Before that, the program's last words run:
// the recording under way is finished and named, and the settings are
// written, as when the program closes.
//
// The last words run inside the toolkit's call that found the connection
// broken, on the user-interface thread: they must not draw, show a window or
// otherwise ask anything of the display.
#pragma once

#include <functional>

// Sets what runs then (replacing what was set before; empty for nothing).
void SetDisplayLossLastWords(std::function<void()> lastWords);

// Takes over the toolkit's handler of a lost display connection (chaining to
// it); after the toolkit has opened its display. Nothing on a display that is
// not X11.
void InstallDisplayLossHandler();

// Opening an address (a web page, a "mailto:" link) with the desktop's
// chosen program, and learning whether that worked: xdg-open is started
// directly with the address as its one argument (no shell sees it), and its
// exit status is the answer.
#pragma once

#include <wx/string.h>

#include <functional>

// Told on the user-interface thread, once xdg-open has ended: true when it
// exited with status 0.
using LaunchResult = std::function<void(bool opened)>;

// Starts xdg-open for `address`. False at once (and `done` is never called)
// when the address is empty or xdg-open cannot be started; otherwise `done`
// follows from the event loop.
bool LaunchWithDesktop(const wxString& address, LaunchResult done);

// Where the main window opens: wholly on screen, in the middle of the work
// area (the monitor less its panels) of the monitor the pointer is on, where
// the user is looking. The same with or without a window manager: the
// position is the program's, given before the window first appears, and it
// counts the frame a window manager puts around the window (its title bar
// above all), which the window manager tells before the window is shown.
#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// The work area of the monitor under the pointer (the first monitor when the
// pointer is on none).
wxRect PointerMonitorWorkArea();

// The client size a window that is not shown yet may have and still stand
// wholly in that work area with its frame and its menu bar.
wxSize ClientRoomOnPointerMonitor(wxTopLevelWindow& window);

// Moves a window that is not shown yet to the middle of the pointer's
// monitor, its frame counted.
void CentreOnPointerMonitor(wxTopLevelWindow& window);

// Where the main window opens: wholly on screen, in the middle of the work
// area (the monitor less its panels) of the monitor the pointer is on, where
// the user is looking. The same with or without a window manager: the
// position is the program's, given before the window first appears, and it
// counts the frame a window manager puts around the window (its title bar
// above all), which the window manager tells before the window is shown.
#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// The top-left corner of a window of this outer size centred in area. A
// window larger than the area keeps its top-left corner (and so its caption)
// inside it.
wxPoint CentreIn(const wxRect& area, const wxSize& size);

// The work area of the monitor under the pointer (the first monitor when the
// pointer is on none).
wxRect PointerMonitorWorkArea();

// How much a window manager's frame adds on each side of a window.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Asks the window manager what frame it will put around the window, before
// the window is shown (_NET_REQUEST_FRAME_EXTENTS), and waits a little for
// the answer. No frame without a window manager, or with one that cannot
// tell or does not answer in time.
FrameExtents AskFrameExtents(wxTopLevelWindow& window);

// Moves a window that is not shown yet to the middle of the pointer's
// monitor, its frame counted: the frame's top-left corner is where the
// window manager puts the window's given position.
void CentreOnPointerMonitor(wxTopLevelWindow& window);

// Where the main window opens: wholly on screen, in the middle of the work
// area (the monitor less its panels) of the monitor the pointer is on, where
// the user is looking. The same with or without a window manager: the
// position is the program's, given before the window first appears.
#pragma once

#include <wx/gdicmn.h>

// The top-left corner of a window of this outer size centred in area. A
// window larger than the area keeps its top-left corner (and so its caption)
// inside it.
wxPoint CentreIn(const wxRect& area, const wxSize& size);

// The work area of the monitor under the pointer (the first monitor when the
// pointer is on none).
wxRect PointerMonitorWorkArea();

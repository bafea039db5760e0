/*
 * Places a window that is not shown yet on the monitor under the pointer. The work area found
 * there bounds the client size, after the frame extents and the menu bar's share are taken off,
 * and centring hands the same area to CentreWithFrameIn.
 */
#include "app/window_placement.h"

#include "controls/window_frame.h"

#include <wx/display.h>
#include <wx/toplevel.h>
#include <wx/window.h>

wxRect PointerMonitorWorkArea()
{
    int index = wxDisplay::GetFromPoint(wxGetMousePosition());
    // When the pointer is on no monitor, the first monitor is used.
    if (index == wxNOT_FOUND)
        index = 0;
    const wxDisplay display(static_cast<unsigned>(index));
    const wxRect work = display.GetClientArea();
    // A monitor that reports an empty work area falls back to its whole geometry.
    return work.IsEmpty() ? display.GetGeometry() : work;
}

wxSize ClientRoomOnPointerMonitor(wxTopLevelWindow& window)
{
    const wxRect work = PointerMonitorWorkArea();
    const FrameExtents frame = AskFrameExtents(window);
    // The window's own size less its client size is the room the menu bar takes.
    const wxSize menuBar = OwnSize(window) - window.GetClientSize();
    // Example: a work area of 1920x1050 with a 30-pixel top frame and a 25-pixel menu bar leaves
    // 1920x995.
    return wxSize(work.width - frame.left - frame.right - menuBar.x, work.height - frame.top - frame.bottom - menuBar.y);
}

void CentreOnPointerMonitor(wxTopLevelWindow& window) { CentreWithFrameIn(window, PointerMonitorWorkArea()); }

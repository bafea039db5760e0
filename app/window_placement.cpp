#include "app/window_placement.h"

#include "controls/window_frame.h"

#include <wx/display.h>
#include <wx/window.h>

wxRect PointerMonitorWorkArea()
{
    int index = wxDisplay::GetFromPoint(wxGetMousePosition());
    if (index == wxNOT_FOUND)
        index = 0;
    const wxDisplay display(static_cast<unsigned>(index));
    const wxRect work = display.GetClientArea();
    return work.IsEmpty() ? display.GetGeometry() : work;
}

void CentreOnPointerMonitor(wxTopLevelWindow& window) { CentreWithFrameIn(window, PointerMonitorWorkArea()); }

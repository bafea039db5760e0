#include "app/window_placement.h"

#include <wx/display.h>
#include <wx/window.h>

#include <algorithm>

wxPoint CentreIn(const wxRect& area, const wxSize& size)
{
    const int x = area.x + std::max(0, (area.width - size.x) / 2);
    const int y = area.y + std::max(0, (area.height - size.y) / 2);
    return {x, y};
}

wxRect PointerMonitorWorkArea()
{
    int index = wxDisplay::GetFromPoint(wxGetMousePosition());
    if (index == wxNOT_FOUND)
        index = 0;
    const wxDisplay display(static_cast<unsigned>(index));
    const wxRect work = display.GetClientArea();
    return work.IsEmpty() ? display.GetGeometry() : work;
}

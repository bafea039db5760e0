#include "base/dialog_owner.h"

#include <wx/dialog.h>
#include <wx/window.h>

namespace {
wxWindow* g_covering = nullptr;
} // namespace

void SetCoveringWindow(wxWindow* window) { g_covering = window; }

wxWindow* CoveringWindow() { return g_covering; }

wxWindow* DialogOwner(wxWindow* wanted)
{
    if (!g_covering)
        return wanted;
    // A dialog's own boxes stay with it: it is above the covering window already.
    if (wanted && dynamic_cast<wxDialog*>(wxGetTopLevelParent(wanted)))
        return wanted;
    return g_covering;
}

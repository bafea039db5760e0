#include "app/quit_request.h"

#include <glib-unix.h>
#include <glib.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>

#include <csignal>

namespace {

// How often the close waits for a dialog's loop to return.
constexpr unsigned kDialogWaitMs = 20;

unsigned g_pendingClose = 0;

void CancelOpenDialogs()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    }
}

bool InMainLoop()
{
    const wxEventLoopBase* active = wxEventLoopBase::GetActive();
    return active != nullptr && wxTheApp != nullptr && active == wxTheApp->GetMainLoop();
}

gboolean CloseWhenDialogsAreGone(gpointer)
{
    if (!wxTheApp)
        return G_SOURCE_REMOVE;
    if (!InMainLoop()) {
        CancelOpenDialogs();
        return G_SOURCE_CONTINUE;
    }
    g_pendingClose = 0;
    if (wxWindow* top = wxTheApp->GetTopWindow())
        top->Close(true);
    else
        wxTheApp->ExitMainLoop();
    return G_SOURCE_REMOVE;
}

gboolean OnQuitSignal(gpointer)
{
    RequestQuit();
    return G_SOURCE_CONTINUE;
}

} // namespace

void RequestQuit()
{
    CancelOpenDialogs();
    if (g_pendingClose == 0)
        g_pendingClose = g_timeout_add(kDialogWaitMs, CloseWhenDialogsAreGone, nullptr);
}

void InstallQuitSignals()
{
    g_unix_signal_add(SIGTERM, OnQuitSignal, nullptr);
    g_unix_signal_add(SIGINT, OnQuitSignal, nullptr);
}

#include "app/quit_request.h"

#include <glib-unix.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>

#include <csignal>
#include <vector>

namespace {

// How often the close waits for a dialog's loop to return.
constexpr unsigned kDialogWaitMs = 20;

unsigned g_pendingClose = 0;

std::vector<wxDialog*> OpenModalDialogs()
{
    std::vector<wxDialog*> dialogs;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal())
            dialogs.push_back(dialog);
    }
    return dialogs;
}

// Message boxes and the printing dialogs are the toolkit's own dialogs, run by
// GTK in a loop of its own: they end by a response, not through wx.
void CancelNativeDialogs(const std::vector<wxDialog*>& wxModal)
{
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        auto* window = GTK_WINDOW(item->data);
        if (!GTK_IS_DIALOG(window) || !gtk_window_get_modal(window) || !gtk_widget_get_visible(GTK_WIDGET(window)))
            continue;
        bool ownedByWx = false;
        for (wxDialog* dialog : wxModal)
            ownedByWx = ownedByWx || dialog->GetHandle() == GTK_WIDGET(window);
        if (!ownedByWx)
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
    }
    g_list_free(windows);
}

void CancelOpenDialogs()
{
    const std::vector<wxDialog*> dialogs = OpenModalDialogs();
    for (wxDialog* dialog : dialogs)
        dialog->EndModal(wxID_CANCEL);
    CancelNativeDialogs(dialogs);
}

// True in the program's own loop, not in a dialog's loop inside it (a wx
// dialog's or the toolkit's own).
bool InMainLoop()
{
    const wxEventLoopBase* active = wxEventLoopBase::GetActive();
    return active != nullptr && wxTheApp != nullptr && active == wxTheApp->GetMainLoop() && g_main_depth() <= 1;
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

// The desktop's close of the main window ends the program even while a
// dialog's loop runs. The toolkit drops a window's close while a modal
// dialog's grab is on, before any signal of the window: the close is taken
// where the toolkit receives its events. (wx puts the toolkit's own receiver
// back after a wxYield; the program never yields.)
GtkWidget* g_mainWindow = nullptr;

void ReceiveEvent(GdkEvent* event, gpointer)
{
    if (event->type == GDK_DELETE && g_mainWindow && event->any.window &&
        event->any.window == gtk_widget_get_window(g_mainWindow) && !InMainLoop()) {
        RequestQuit();
        return;
    }
    gtk_main_do_event(event); // the rest, and the close in the program's own loop, as usual
}

void ForgetMainWindow(GtkWidget*, gpointer) { g_mainWindow = nullptr; }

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
    // A hang-up (its terminal closed) would otherwise end the program on the
    // spot, a recording with it.
    g_unix_signal_add(SIGHUP, OnQuitSignal, nullptr);
}

void EndOnDesktopClose(wxTopLevelWindow& window)
{
    g_mainWindow = window.GetHandle();
    if (!g_mainWindow)
        return;
    g_signal_connect(g_mainWindow, "destroy", G_CALLBACK(ForgetMainWindow), nullptr);
    gdk_event_handler_set(ReceiveEvent, nullptr, nullptr);
}

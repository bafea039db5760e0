#include "pictures/print_job_hook.h"

#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/gtk/print.h>

#include <utility>

namespace {

// IPP orientation-requested "portrait": the page is printed as it is laid out.
constexpr const char* kNoTurnByQueue = "3";

void ZeroPageMargins(GtkPrintOperation*, GtkPrintContext*, gint, GtkPageSetup* setup, gpointer)
{
    gtk_page_setup_set_top_margin(setup, 0, GTK_UNIT_POINTS);
    gtk_page_setup_set_bottom_margin(setup, 0, GTK_UNIT_POINTS);
    gtk_page_setup_set_left_margin(setup, 0, GTK_UNIT_POINTS);
    gtk_page_setup_set_right_margin(setup, 0, GTK_UNIT_POINTS);
}

} // namespace

CPrintJobHook::CPrintJobHook(std::string documentName) : documentName_(std::move(documentName))
{
    Register();
}

CPrintJobHook::~CPrintJobHook()
{
    Unregister();
}

int CPrintJobHook::Enter(wxDialog* dialog)
{
    // wx shows its print "dialog" even when no dialog is wanted; its print
    // data shares the native data that holds the job.
    auto* printDialog = dynamic_cast<wxGtkPrintDialog*>(dialog);
    if (printDialog == nullptr)
        return wxID_NONE;
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(printDialog->GetPrintData().GetNativeData());
    GtkPrintOperation* job = native ? native->GetPrintJob() : nullptr;
    if (job == nullptr)
        return wxID_NONE;
    sawJob_ = true;
    gtk_print_operation_set_job_name(job, documentName_.c_str());
    // The page is laid out in its orientation already (a landscape page is
    // wide). A queue set to print landscape by default would turn it once
    // more, the other way round, so the picture would miss the printable
    // area the printout placed it in: the job asks the queue for no turn of
    // its own. (GTK passes "cups-" settings on to the queue as job options.)
    gtk_print_settings_set(native->GetPrintConfig(), "cups-orientation-requested", kNoTurnByQueue);
    g_signal_connect(job, "request-page-setup", G_CALLBACK(ZeroPageMargins), nullptr);
    return wxID_NONE;
}

void CPrintJobHook::Exit(wxDialog*)
{
}

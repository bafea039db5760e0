#include "app/morfello_app.h"

#include "app/app_constants.h"
#include "app/build_config.h"
#include "app/display_loss.h"
#include "app/main_frame.h"
#include "app/quit_request.h"
#include "app/single_instance.h"
#include "base/settings_store.h"
#include "pictures/print_picture.h"

#include <glib.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <string>

void PrepareApplication()
{
    // A message about a missing file or a failed call goes to the terminal;
    // a log window would stop the program on a question nobody can answer.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    if (wxTheApp) {
        wxTheApp->SetVendorName(SettingsConst::kVendorName);
        // wxGTK names every window's X11 class after the display name and its
        // instance after the application name; the desktop entry finds our
        // windows by the one application id, so both carry it. Window titles
        // and message captions are set explicitly and stay "Morfello".
        wxTheApp->SetAppName(MORFELLO_APP_ID);
        wxTheApp->SetAppDisplayName(MORFELLO_APP_ID);
        g_set_prgname(MORFELLO_APP_ID); // the Wayland app id
    }
    InstallPicturePrinting();
}

CMorfelloApp::CMorfelloApp() = default;
CMorfelloApp::~CMorfelloApp() = default;

void BringProgramToFront()
{
    auto* main = dynamic_cast<wxTopLevelWindow*>(wxTheApp->GetTopWindow());
    if (main && main->IsShown()) {
        if (main->IsIconized())
            main->Iconize(false);
        main->Raise();
    }
    for (wxWindow* window : wxTopLevelWindows) {
        auto* other = dynamic_cast<wxTopLevelWindow*>(window);
        if (other && other != main && other->IsShown())
            other->Raise();
    }
}

bool CMorfelloApp::OnInit()
{
    // Log messages on stderr from here on, a start that only hands over
    // included: the toolkit's own log target would gather them for a window
    // shown as the program ends, which would keep that start from ending.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // Programs with other settings files (another user's, a test's) may run
    // side by side; the settings file names the instance.
    instance_ = std::make_unique<CSingleInstance>(std::string(SettingsFilePath().utf8_str()));
    if (instance_->Claim(BringProgramToFront) == CSingleInstance::Role::HandedOver) {
        wxLogVerbose("%s already runs with settings %s: it was brought to the front, this start ends",
                     BuildConfig::kVersionText, SettingsFilePath());
        handedOver_ = true;
        return true; // OnRun ends at once with status 0
    }
    PrepareApplication();
    wxLogVerbose("%s starts (%s, %s; settings %s)", BuildConfig::kVersionText,
                 wxGetLibraryVersionInfo().GetVersionString(), wxGetOsDescription(), SettingsFilePath());
    InstallQuitSignals();
    InstallDisplayLossHandler();
    return CreateMainWindow() != nullptr;
}

int CMorfelloApp::OnExit()
{
    if (!handedOver_)
        wxLogVerbose("%s ends", BuildConfig::kVersionText);
    return wxApp::OnExit();
}

int CMorfelloApp::OnRun()
{
    if (handedOver_)
        return 0;
    return wxApp::OnRun();
}

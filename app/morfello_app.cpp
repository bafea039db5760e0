#include "app/morfello_app.h"

#include "app/app_constants.h"
#include "app/main_frame.h"
#include "base/settings_store.h"
#include "pictures/print_picture.h"

#include <glib.h>
#include <wx/image.h>
#include <wx/log.h>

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

bool CMorfelloApp::OnInit()
{
    PrepareApplication();
    return CreateMainWindow() != nullptr;
}

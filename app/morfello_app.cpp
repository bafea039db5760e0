#include "app/morfello_app.h"

#include "app/app_constants.h"
#include "app/main_frame.h"
#include "app/settings_store.h"
#include "pictures/print_picture.h"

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
        wxTheApp->SetAppName(SettingsConst::kAppName);
        wxTheApp->SetAppDisplayName(AppConst::kTitle);
    }
    InstallPicturePrinting();
}

bool CMorfelloApp::OnInit()
{
    PrepareApplication();
    return CreateMainWindow() != nullptr;
}

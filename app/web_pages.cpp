#include "app/web_pages.h"

#include <wx/string.h>
#include <wx/utils.h>

void OpenWebPage(const std::string& address) { wxLaunchDefaultBrowser(wxString::FromUTF8(address)); }

void OpenFolder(const std::string& folder)
{
    if (folder.empty())
        return;
    wxLaunchDefaultApplication(wxString::FromUTF8(folder));
}

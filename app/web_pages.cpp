#include "app/web_pages.h"

#include <wx/string.h>
#include <wx/utils.h>

// Both go to xdg-open, which the toolkit starts directly with the text as its
// one argument.
void OpenWebPage(const std::string& address) { wxLaunchDefaultApplication(wxString::FromUTF8(address)); }

void OpenFolder(const std::string& folder) { OpenFile(folder); }

void OpenFile(const std::string& path)
{
    if (path.empty())
        return;
    wxLaunchDefaultApplication(wxString::FromUTF8(path));
}

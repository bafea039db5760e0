/*
 * Turns folder text into paths: "~" and relative text are resolved against the home folder, and
 * the result is stored only if it fits the length limit.
 */
#include "base/folder_text.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    const passwd* account = getpwuid(getuid());
    return account && account->pw_dir ? account->pw_dir : "/";
}

std::string ResolveFolder(const std::string& text)
{
    // Absolute text and empty text pass through unchanged.
    if (text.empty() || text[0] == '/')
        return text;
    std::string home = HomeFolder();
    // The trailing slash is trimmed so that no "//" appears, while a bare "/" is kept.
    if (home.size() > 1 && home.back() == '/')
        home.pop_back();
    if (text == "~")
        return home;
    // "~/Pictures" and "Pictures" both give home + "/Pictures". "~x" has no slash, so it becomes
    // home + "/~x".
    const std::string below = text.compare(0, 2, "~/") == 0 ? text.substr(2) : text;
    if (below.empty())
        return home;
    // With "/" as home, this avoids a leading "//".
    return home == "/" ? "/" + below : home + "/" + below;
}

bool SetFolderText(std::string& folder, const wxString& text)
{
    const std::string resolved = ResolveFolder(text.utf8_string());
    // Text that is too long leaves folder untouched.
    if (resolved.size() > kMaxFolderBytes)
        return false;
    folder = resolved;
    return true;
}

wxString GetFolderText(const std::string& folder) { return wxString::FromUTF8(folder); }

/*
 * Joins a heading, a folder and a failure reason into a two-line message.
 */
#include "base/folder_error_text.h"

#include <unistd.h>

#include <climits>
#include <cstring>

std::string FolderErrorText(const std::string& heading, const std::string& folder, const std::string& reason)
{
    std::string where = folder;
    if (where.empty()) {
        // If getcwd fails, "." names the folder instead.
        char here[PATH_MAX];
        where = getcwd(here, sizeof here) ? here : ".";
    }
    return heading + "\n" + where + ": " + reason;
}

std::string FolderErrorText(const std::string& heading, const std::string& folder, int error)
{
    // strerror gives the system's wording for the code.
    return FolderErrorText(heading, folder, std::string(std::strerror(error)));
}

#include "base/user_folders.h"

#include "base/folder_text.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace {

std::string ConfigHome()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return config;
    return HomeFolder() + "/.config";
}

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The value of one line `XDG_PICTURES_DIR="$HOME/Pictures"`, written the way
// the desktop writes it: in double quotes, "$HOME" or "/" first, a backslash
// taking the next character as it is. False for a line that is not such an
// entry.
bool ParseEntry(const std::string& line, const std::string& key, std::string& path)
{
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, key.size(), key) != 0)
        return false;
    at = line.find_first_not_of(" \t", at + key.size());
    if (at == std::string::npos || line[at] != '=')
        return false;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line[at] != '"')
        return false;
    std::string value;
    bool closed = false;
    for (++at; at < line.size(); ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            value += line[++at];
        } else if (line[at] == '"') {
            closed = true;
            break;
        } else {
            value += line[at];
        }
    }
    if (!closed)
        return false;
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
        path = HomeFolder() + value.substr(5);
    else if (!value.empty() && value[0] == '/')
        path = value;
    else
        return false;
    path = WithoutTrailingSlashes(path);
    return true;
}

} // namespace

std::string DesktopUserFolder(const std::string& key)
{
    std::ifstream file(ConfigHome() + "/user-dirs.dirs");
    std::string line;
    std::string folder;
    // The last entry counts, as when the file is read by the shell.
    while (std::getline(file, line)) {
        std::string path;
        if (ParseEntry(line, key, path))
            folder = path;
    }
    // Without an entry, the variable of that name from the environment, as
    // the desktop's xdg-user-dir tool takes it.
    if (folder.empty()) {
        const char* variable = std::getenv(key.c_str());
        if (variable && variable[0] == '/')
            folder = WithoutTrailingSlashes(variable);
    }
    if (folder == WithoutTrailingSlashes(HomeFolder()))
        return std::string();
    return folder;
}

std::string DefaultUserFolder(const std::string& key, const std::string& inHome)
{
    std::string folder = DesktopUserFolder(key);
    if (folder.empty())
        folder = ResolveFolder(inHome);
    MakeFolder(folder);
    return folder;
}

std::string DesktopPictureFolder() { return DesktopUserFolder(kPicturesKey); }

std::string DefaultPictureFolder() { return DefaultUserFolder(kPicturesKey, kPicturesInHome); }

int MakeFolder(const std::string& path)
{
    if (path.empty())
        return 0;
    struct stat status;
    if (stat(path.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    // A link whose target is missing: making the target could put a folder on
    // a drive's empty mount point, so the missing target is the answer.
    if (lstat(path.c_str(), &status) == 0)
        return ENOENT;
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        const int parent = MakeFolder(path.substr(0, slash));
        if (parent != 0)
            return parent;
    }
    if (mkdir(path.c_str(), 0777) == 0)
        return 0;
    // Made by someone else in the meantime.
    if (errno == EEXIST && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return 0;
    return errno;
}

/*
 * Keeps the test home in one file-level string, set by IsolateUserFolders and read by TestHome and
 * MakeTempFolder. An atexit handler removes that folder when the process ends.
 */
#include "support/test_environment.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
std::string g_home;

void RemoveHome()
{
    std::error_code ignored;
    if (!g_home.empty())
        fs::remove_all(g_home, ignored);
}
} // namespace

std::string IsolateUserFolders()
{
    // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/morfello-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    g_home = made ? made : "/tmp";
    fs::create_directories(g_home + "/.config");
    fs::create_directories(g_home + "/.local/share");
    setenv("HOME", g_home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (g_home + "/.local/share").c_str(), 1);
    std::atexit(RemoveHome);
    return g_home;
}

const std::string& TestHome() { return g_home; }

std::string MakeTempFolder(const std::string& prefix)
{
    // Before IsolateUserFolders has run, folders are made directly under /tmp.
    std::string pattern = (g_home.empty() ? std::string("/tmp") : g_home) + "/" + prefix + "-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

ino_t FileIdentity(const std::string& path)
{
    struct stat info {};
    // A path that stat cannot reach gives 0, an inode number that no real file has.
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // Passing an error code makes an unreadable folder give an empty list instead of throwing.
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

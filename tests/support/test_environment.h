// Process-wide test environment helpers.
#pragma once

#include "gl_host/event_pump.h"

#include <sys/types.h>

#include <string>
#include <vector>

// Points HOME, XDG_CONFIG_HOME and XDG_DATA_HOME at a new temporary folder
// (removed when the process ends) and returns it.
std::string IsolateUserFolders();

// The temporary home folder made by IsolateUserFolders().
const std::string& TestHome();


// A fresh, empty temporary folder below the test home.
std::string MakeTempFolder(const std::string& prefix);

// The names in a folder, sorted (hidden ones included); none for a folder
// that cannot be read.
std::vector<std::string> FolderNames(const std::string& folder);

// The file's inode number, 0 when there is no such file: a file replaced by
// a rename (as the settings are saved) gets a new one.
ino_t FileIdentity(const std::string& path);

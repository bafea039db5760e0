// Process-wide test environment helpers.
#pragma once

#include "gl_host/event_pump.h"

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

// The wording of a message about a file the program could not write: a first
// line saying what failed, then the folder and the reason, as in
//   Error saving picture!
//   /home/me/Pictures: No space left on device
// Pictures and recordings tell their failures this one way.
#pragma once

#include <string>

// heading, a line break, the folder (the current folder's path when folder is
// empty), ": " and reason.
std::string FolderErrorText(const std::string& heading, const std::string& folder, const std::string& reason);

// The same with the system's own words for the error code (ENOSPC: "No space
// left on device").
std::string FolderErrorText(const std::string& heading, const std::string& folder, int error);

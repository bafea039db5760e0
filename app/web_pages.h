// The program's web pages and folders, opened by the desktop (xdg-open,
// started directly: no shell ever sees the address or the folder).
#pragma once

#include <string>

// Asks the desktop to show a web address. The outcome is not examined: the
// desktop reports its own failures.
void OpenWebPage(const std::string& address);

// Asks the desktop to open a folder in its file manager. Nothing happens for
// an empty folder name.
void OpenFolder(const std::string& folder);

// Asks the desktop to open a file (a recording) in its program for it.
void OpenFile(const std::string& path);

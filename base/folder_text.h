// Folder paths as the user gives them (in the settings file, the folder
// chooser) and as the program uses them: UTF-8 text of any length the system
// can take, with "~" and relative folders taken from the home folder.
#pragma once

#include <wx/string.h>

#include <climits>
#include <cstddef>
#include <string>

// Room for a slash and a file name the program writes into a folder: a
// picture's name ("4294967295-1000.jpg") or the hidden temporary name it is
// written under first (".morfello-<pid>-<count>-<try>.tmp").
constexpr std::size_t kFileNameRoomBytes = 40;
// Longest folder path used, in bytes: room is left for a file's name, so
// that every file the program keeps there has a path the system can open.
constexpr std::size_t kMaxFolderBytes = PATH_MAX - 1 - kFileNameRoomBytes;

// The home folder: $HOME, or the account's home when it is unset.
std::string HomeFolder();

// The folder text as a path: "~" is the home folder, "~/x" a folder in it, and
// a relative folder is taken from the home folder (not from wherever the
// program was started). An absolute folder and the empty text are kept as
// they are; empty stands for the current directory.
std::string ResolveFolder(const std::string& text);

// Puts the resolved folder text into folder when it fits kMaxFolderBytes and
// returns true. Longer text leaves folder unchanged and returns false: a path
// cut short would name some other folder.
bool SetFolderText(std::string& folder, const wxString& text);

// The folder as text for the user interface.
wxString GetFolderText(const std::string& folder);

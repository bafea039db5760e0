// Finding the program's data files ("512.fnt", the help book).
#pragma once

#include <string>
#include <vector>

// The data folder of an installed program, relative to the executable's folder.
constexpr const char* kInstalledDataFolder = "../share/morfello";

// Looks for the file beside the program, then in its installed data folder,
// then in the current directory. A program started from a desktop menu runs
// in the user's home folder, so the current directory alone would not do.
// Returns the path found, or the bare name when it is nowhere (the caller's
// reader then reports it missing under that name).
std::string FindDataFile(const std::string& name);

// Where FindDataFile looks first (beside the program, then the installed data
// folder), as absolute paths: what to name when a file is nowhere.
std::vector<std::string> DataFilePlaces(const std::string& name);

// The desktop's named user folders and making folders that are missing.
#pragma once

#include <string>

// The picture folder the desktop names in its user-dirs file
// ($XDG_CONFIG_HOME/user-dirs.dirs, XDG_PICTURES_DIR), or "" when it names
// none. An entry naming the home folder itself means "no picture folder" to
// the desktop, and gives "" here too.
std::string DesktopPictureFolder();

// The folder for pictures when the user has chosen none: the desktop's
// picture folder, or else "Pictures" in the home folder. Never the home
// folder itself. It is made (with its parents) when missing; a folder that
// cannot be made is still the answer, and saving into it reports why.
std::string DefaultPictureFolder();

// Makes the folder and any missing parents. 0 when it is (now) a folder,
// otherwise the system's error code: ENOTDIR for a file in the way, ENOENT
// for a link to nowhere, EACCES, EROFS, ENOSPC...
int MakeFolder(const std::string& path);

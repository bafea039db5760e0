// The desktop's named user folders and making folders that are missing.
#pragma once

#include <string>

// The desktop's names for its folders in its user-dirs file, and where each
// goes when it names none.
constexpr const char* kPicturesKey = "XDG_PICTURES_DIR";
constexpr const char* kPicturesInHome = "~/Pictures";

// The folder the desktop names for key ("XDG_PICTURES_DIR",
// "XDG_VIDEOS_DIR", ...) in its user-dirs file
// ($XDG_CONFIG_HOME/user-dirs.dirs), else in the environment variable of that
// name; "" when neither names one. An entry naming the home folder itself
// means "no such folder" to the desktop, and gives "" here too.
std::string DesktopUserFolder(const std::string& key);

// The folder for key when the user has chosen none: the desktop's folder, or
// else inHome ("~/Pictures"). Never the home folder itself. It is made (with
// its parents) when missing; a folder that cannot be made is still the
// answer, and writing into it reports why.
std::string DefaultUserFolder(const std::string& key, const std::string& inHome);

// The two above for pictures.
std::string DesktopPictureFolder();
std::string DefaultPictureFolder();

// Makes the folder and any missing parents. 0 when it is (now) a folder,
// otherwise the system's error code: ENOTDIR for a file in the way, ENOENT
// for a link to nowhere, EACCES, EROFS, ENOSPC...
int MakeFolder(const std::string& path);

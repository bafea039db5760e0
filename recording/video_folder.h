// Where recordings go: the desktop's videos folder, made when missing.
#pragma once

#include <string>

// XDG_VIDEOS_DIR from the environment, else the videos folder the desktop's
// user-dirs file names, else "Videos" in the home folder. Empty when there is
// no home folder.
std::string DesktopVideosFolder();

// The folder, made (with its parents) when it does not exist yet. Empty when
// it cannot be made.
std::string MakeVideosFolder();

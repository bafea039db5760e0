// Where recordings go: the desktop's videos folder, found and made as the
// pictures' folder is (base/user_folders.h).
#pragma once

#include <string>

// The videos folder the desktop names (XDG_VIDEOS_DIR in its user-dirs file,
// else in the environment), else "Videos" in the home folder; never the home
// folder itself.
std::string DesktopVideosFolder();

// The same folder, made (with its parents) when it does not exist yet. A
// folder that cannot be made is still the answer: starting a recording there
// tells why it cannot be written.
std::string MakeVideosFolder();

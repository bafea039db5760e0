#include "recording/video_folder.h"

#include "recording/recording_constants.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string DesktopVideosFolder()
{
    const char* variable = std::getenv("XDG_VIDEOS_DIR");
    if (variable && *variable == '/')
        return variable;
    const wxString home = wxFileName::GetHomeDir();
    // The toolkit reads the user-dirs file, and answers the home folder itself
    // when it names no videos folder: videos then go to ~/Videos instead of
    // being strewn over the home folder.
    const wxString named = wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Videos);
    if (!named.empty() && wxFileName::DirName(named) != wxFileName::DirName(home))
        return named.utf8_string();
    if (home.empty())
        return std::string();
    return (fs::path(home.utf8_string()) / RecordingConst::kDefaultVideosFolder).string();
}

std::string MakeVideosFolder()
{
    const std::string folder = DesktopVideosFolder();
    if (folder.empty())
        return folder;
    std::error_code error;
    fs::create_directories(folder, error);
    return fs::is_directory(folder, error) ? folder : std::string();
}

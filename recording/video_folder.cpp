/*
 * Finds the desktop's videos folder, else a fixed home subfolder, and can make it.
 */
#include "recording/video_folder.h"

#include "base/folder_text.h"
#include "base/user_folders.h"
#include "recording/recording_constants.h"

using namespace RecordingConst;

std::string DesktopVideosFolder()
{
    const std::string named = DesktopUserFolder(kVideosKey);
    // Empty: the desktop names none.
    return named.empty() ? ResolveFolder(kVideosInHome) : named;
}

std::string MakeVideosFolder() { return DefaultUserFolder(kVideosKey, kVideosInHome); }

/*
 * Fills the recording's message formats with their variable parts: the folder and error of a
 * failed start, a missing element's name, and a file time for the microphone note.
 */
#include "recording/recording_messages.h"

#include "base/folder_error_text.h"
#include "recording/recording_constants.h"

#include <cstdio>

using namespace RecordingConst;

std::string StartErrorText(const std::string& folder, int error)
{
    return FolderErrorText(kMsgCannotStart, folder, error);
}

std::string StartErrorText(const std::string& folder, const std::string& reason)
{
    return FolderErrorText(kMsgCannotStart, folder, reason);
}

std::string MissingElementReason(const std::string& element)
{
    char text[256];
    std::snprintf(text, sizeof text, kMissingElementFormat, element.c_str());
    return text;
}

std::string FileTimeText(std::uint64_t nanoseconds)
{
    // Nanoseconds are truncated to whole seconds: 3723000000000 ns is 3723 s, over an hour, so
    // "1:02:03"; 72 s gives "1:12".
    const unsigned long long seconds = nanoseconds / 1000000000ull;
    char text[32];
    if (seconds < 3600)
        std::snprintf(text, sizeof text, "%llu:%02llu", seconds / 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string SoundStoppedNote(std::uint64_t soundEndNs)
{
    char text[128];
    std::snprintf(text, sizeof text, kMsgSoundStoppedFormat, FileTimeText(soundEndNs).c_str());
    return text;
}

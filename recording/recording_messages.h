// The recording's messages that are made of parts: a start that failed, with
// the folder and the reason, and the note on a microphone that stopped.
#pragma once

#include <cstdint>
#include <string>

// "Error starting the video recording!", then the folder and the reason:
// the system's words for error, or the text given.
std::string StartErrorText(const std::string& folder, int error);
std::string StartErrorText(const std::string& folder, const std::string& reason);

// The reason a recording cannot start when element is not installed.
std::string MissingElementReason(const std::string& element);

// A time into the file as the note tells it: "0:12", "12:05", "1:02:03".
std::string FileTimeText(std::uint64_t nanoseconds);

// "The microphone stopped: the video has no sound after 0:12."
std::string SoundStoppedNote(std::uint64_t soundEndNs);

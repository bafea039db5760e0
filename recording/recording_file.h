// The names of a recording's file: written as ".<seconds>.webm.part" and
// renamed to "<seconds>.webm" in the same folder once complete. An existing
// recording of that name is never replaced: the new one is numbered
// ("<seconds>-2.webm", ...). A part file left behind is mended into
// ".<seconds>.recovered.webm.part" before it gets its name the same way.
#pragma once

#include <cstdint>
#include <string>

std::string RecordingPartPath(const std::string& folder, std::uint32_t seconds);
std::string RecoveredPartPath(const std::string& folder, std::uint32_t seconds);
// The path of name in folder.
std::string PathInFolder(const std::string& folder, const std::string& name);

// True, with its seconds, for the name (without the folder) of a part file
// as RecordingPartPath makes them; nothing else counts, so that no other
// program's file is ever taken for one.
bool ParseRecordingPartName(const std::string& name, std::uint32_t& seconds);

// Gives the part file its name. The final path, or empty when it could not
// be renamed (the part file then stays).
std::string PlaceRecording(const std::string& partPath, const std::string& folder, std::uint32_t seconds);

// True for a file name of a recording (by its extension).
bool IsRecordingName(const std::string& name);

// Saving a snapshot as a JPEG file in the save folder, named after the time
// it was taken: "<seconds since 1970>.jpg".
//
// No snapshot replaces another file: a second picture in the same second (or
// a file of that name left from before) makes the new picture
// "<seconds>-2.jpg", then "-3" and so on. A save that fails leaves no file
// behind and the older files untouched, and the next save tries afresh.
#pragma once

#include "base/picture.h"

#include <cstdint>
#include <functional>
#include <string>

// Seconds since 1970-01-01 00:00 UTC now, as an unsigned 32-bit number.
std::uint32_t SnapshotTime();

// "<seconds>.jpg" for copy 1, "<seconds>-<copy>.jpg" for later copies.
std::string SnapshotFileName(std::uint32_t seconds, int copy = 1);

// A file name in the save folder: "<folder>/<name>", or the bare name (in the
// current directory) when the folder is empty.
std::string JoinSaveFolder(const std::string& folder, const std::string& name);

// Tells the folder pictures are saved in now, as file-system text (empty: the
// current folder). The program's settings own it; the pictures layer asks.
using SaveFolderSource = std::function<std::string()>;

struct SnapshotSaveResult {
    bool written = false;
    // Why it was not: the system's error code (ENOSPC, EACCES, ...).
    int error = 0;
    // The file name without the folder: the name written, or after a failure
    // the name the picture would have had. The strip shows it and the viewer
    // finds the file again by it.
    std::string label;
};

// Encodes the picture and writes it into folder under the first free name for
// seconds. A folder that is missing (removed since it was chosen, or never
// made) is made first, with its parents. On failure the caller tells the user
// (SaveErrorText).
SnapshotSaveResult SaveSnapshotFile(const std::string& folder, std::uint32_t seconds, const CPicture& picture);

// "Error saving picture!" and, on the next line, the folder and the system's
// reason: "/home/me/Pictures: No space left on device".
std::string SaveErrorText(const std::string& folder, int error);

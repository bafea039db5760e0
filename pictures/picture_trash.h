// Moving a picture file to the desktop's trash (GIO: $XDG_DATA_HOME/Trash,
// or the trash of the drive the file is on), from where the user can bring
// it back with the file manager.
#pragma once

#include <string>

struct TrashResult {
    enum class Outcome {
        Trashed, // the file is in the trash
        Gone,    // there was no file (deleted, moved or renamed already)
        Failed,  // the file is still there
    };
    Outcome outcome = Outcome::Failed;
    // Why it failed, in the system's words.
    std::string reason;
};

TrashResult MoveToTrash(const std::string& path);

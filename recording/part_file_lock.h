// A recording's part file is held, while it is written or mended, by an
// advisory lock on it (flock). The lock tells everyone else who looks at the
// videos folder (a later start looking for parts left behind, another
// instance of the program on the same folder) that the file is not
// abandoned. The system lets go of the lock when its holder ends, however it
// ends: a part file nobody holds was left behind.
#pragma once

#include <string>

class CPartFileLock {
public:
    CPartFileLock() = default;
    ~CPartFileLock() { Release(); }
    CPartFileLock(const CPartFileLock&) = delete;
    CPartFileLock& operator=(const CPartFileLock&) = delete;

    enum class Result { Held, InUse, CannotOpen };
    // Opens path (made empty first when create is set and it is missing) and
    // takes its lock without waiting. InUse: someone else holds it. On a file
    // system that keeps no locks an open file counts as held.
    Result Take(const std::string& path, bool create);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }
    // The open file, for reading and cutting it while it is held.
    int Descriptor() const { return fd_; }

private:
    int fd_ = -1;
};

#include "recording/part_file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CPartFileLock::Result CPartFileLock::Take(const std::string& path, bool create)
{
    Release();
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0644);
    if (fd < 0)
        return Result::CannotOpen;
    int taken = 0;
    do
        taken = flock(fd, LOCK_EX | LOCK_NB);
    while (taken != 0 && errno == EINTR);
    // A file system that keeps no locks (some network and user-space ones)
    // cannot tell: the file counts as held.
    if (taken != 0 && errno == EWOULDBLOCK) {
        close(fd);
        return Result::InUse;
    }
    fd_ = fd;
    return Result::Held;
}

void CPartFileLock::Release()
{
    if (fd_ >= 0)
        close(fd_); // closing lets go of the lock
    fd_ = -1;
}

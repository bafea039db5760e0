#include "pictures/staged_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxNameAttempts = 100;

// A hidden name in the folder that no other writer uses.
std::string TempName(const std::string& folder, int attempt)
{
    static std::atomic<unsigned> counter{0};
    std::string name = ".morfello-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
                       std::to_string(attempt) + ".tmp";
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC; // nothing taken and no reason given: the disk is full
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool Exists(const std::string& path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

} // namespace

CStagedFile::~CStagedFile() { Discard(); }

bool CStagedFile::Fail(int error)
{
    error_ = error;
    return false;
}

void CStagedFile::Discard()
{
    if (!tempPath_.empty())
        unlink(tempPath_.c_str());
    tempPath_.clear();
}

bool CStagedFile::Write(const std::string& folder, const void* data, std::size_t size)
{
    Discard();
    int fd = -1;
    std::string path;
    for (int attempt = 0; attempt < kMaxNameAttempts && fd < 0; ++attempt) {
        path = TempName(folder, attempt);
        // Mode 0666 before the umask: the finished file gets the same
        // permissions as any other file the user creates.
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return Fail(errno);
    }
    if (fd < 0)
        return Fail(EEXIST);
    // Errors that the file system reports late (a full disk on a network
    // folder, an I/O error) come out of the flush or the close.
    int error = 0;
    if (!WriteAll(fd, static_cast<const unsigned char*>(data), size) || fdatasync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        unlink(path.c_str());
        return Fail(error);
    }
    tempPath_ = path;
    return true;
}

bool CStagedFile::PlaceReplacing(const std::string& path)
{
    if (tempPath_.empty() || path.empty())
        return Fail(EINVAL);
    if (std::rename(tempPath_.c_str(), path.c_str()) != 0)
        return Fail(errno);
    tempPath_.clear();
    return true;
}

CStagedFile::PlaceResult CStagedFile::PlaceIfFree(const std::string& path)
{
    if (tempPath_.empty() || path.empty()) {
        Fail(EINVAL);
        return PlaceResult::Failed;
    }
    if (renameat2(AT_FDCWD, tempPath_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
        tempPath_.clear();
        return PlaceResult::Placed;
    }
    if (errno == EEXIST)
        return PlaceResult::NameTaken;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        Fail(errno);
        return PlaceResult::Failed;
    }

    // The file system cannot rename without replacing: a hard link also
    // refuses an existing name.
    if (link(tempPath_.c_str(), path.c_str()) == 0) {
        Discard();
        return PlaceResult::Placed;
    }
    if (errno == EEXIST)
        return PlaceResult::NameTaken;

    // Neither (a file system without hard links): look, then rename. Another
    // program could take the name between the two; this one never does,
    // because all its pictures are saved on one thread.
    if (Exists(path))
        return PlaceResult::NameTaken;
    return PlaceReplacing(path) ? PlaceResult::Placed : PlaceResult::Failed;
}

bool WriteFileReplacing(const std::string& path, const void* data, std::size_t size)
{
    CStagedFile file;
    return file.Write(FolderOfPath(path), data, size) && file.PlaceReplacing(path);
}

std::string FolderOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

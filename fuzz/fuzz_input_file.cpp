/*
 * Gives each fuzz input a real file: the constructor makes a fresh folder under TMPDIR (or /tmp)
 * and fixes the file's path inside it, Write rewrites that file for each input, and the destructor
 * removes the file and then the folder. Any failing system call prints its reason and aborts the
 * run.
 */
#include "fuzz_input_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

std::string MakeTemporaryFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/morfello-fuzz-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp fills in the six X's in place, so it gets a writable copy with its closing zero
    // rather than the string.
    if (!mkdtemp(buffer.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    return buffer.data();
}

} // namespace

FuzzInputFile::FuzzInputFile(const std::string& name) : folder_(MakeTemporaryFolder()), path_(folder_ + "/" + name) {}

FuzzInputFile::~FuzzInputFile()
{
    // The file goes first, as rmdir only removes an empty folder.
    unlink(path_.c_str());
    rmdir(folder_.c_str());
}

const std::string& FuzzInputFile::Write(const std::uint8_t* data, std::size_t size)
{
    const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::perror(path_.c_str());
        std::abort();
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t wrote = write(fd, data + done, size - done);
        // A write cut short by a signal is retried; a write of zero bytes ends the run instead of
        // looping.
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            std::perror(path_.c_str());
            std::abort();
        }
        done += static_cast<std::size_t>(wrote);
    }
    close(fd);
    return path_;
}

void FuzzCheckFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, condition);
    std::abort();
}

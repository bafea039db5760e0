#include "app/single_instance.h"

#include <glib-unix.h>
#include <glib.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* kRaiseRequest = "raise\n";
constexpr const char* kRaiseAnswer = "ok\n";
// How long a later start tries to reach the first one: the first may hold
// the lock but not listen yet, while its window is still being made.
constexpr auto kConnectPatience = std::chrono::seconds(5);
constexpr int kAnswerWaitMs = 5000;

std::uint64_t Fnv1a(const std::string& text)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// $XDG_RUNTIME_DIR, which only the user can reach; otherwise a folder of our
// own in /tmp, made private and checked to be the user's own real folder
// (not a link someone else left there).
std::string RuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return runtime;
    const std::string folder = "/tmp/morfello-" + std::to_string(getuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()
        || (info.st_mode & 077) != 0)
        return {};
    return folder;
}

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool WriteAll(int fd, const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = send(fd, text, left, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Reads up to a newline or the end, waiting at most waitMs for each part.
std::string ReadLine(int fd, int waitMs)
{
    std::string line;
    char c = 0;
    while (line.size() < 64) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, waitMs) <= 0)
            break;
        const ssize_t got = recv(fd, &c, 1, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        line += c;
        if (c == '\n')
            break;
    }
    return line;
}

// Asks the first program to come to the front; true when it answered.
bool AskFirstToRaise(const std::string& path)
{
    sockaddr_un address;
    if (!FillAddress(path, address))
        return false;
    const auto giveUp = std::chrono::steady_clock::now() + kConnectPatience;
    for (;;) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            const bool answered = WriteAll(fd, kRaiseRequest) && ReadLine(fd, kAnswerWaitMs) == kRaiseAnswer;
            close(fd);
            return answered;
        }
        close(fd);
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

gboolean OnConnection(gint, GIOCondition, gpointer self)
{
    static_cast<CSingleInstance*>(self)->AcceptConnection();
    return G_SOURCE_CONTINUE;
}

} // namespace

CSingleInstance::CSingleInstance(const std::string& key) : socketPath_(SocketPathFor(key)) {}

CSingleInstance::~CSingleInstance()
{
    if (watchId_ != 0)
        g_source_remove(watchId_);
    if (listenFd_ >= 0) {
        close(listenFd_);
        unlink(socketPath_.c_str());
    }
    if (lockFd_ >= 0)
        close(lockFd_); // drops the lock
}

std::string CSingleInstance::SocketPathFor(const std::string& key)
{
    const std::string folder = RuntimeFolder();
    if (folder.empty())
        return {};
    char name[64];
    std::snprintf(name, sizeof name, "/morfello-%016llx.socket", static_cast<unsigned long long>(Fnv1a(key)));
    return folder + name;
}

CSingleInstance::Role CSingleInstance::Claim(std::function<void()> onRaise)
{
    sockaddr_un address;
    if (!FillAddress(socketPath_, address))
        return Role::First;
    const std::string lockPath = socketPath_ + ".lock";
    lockFd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0)
        return Role::First;
    if (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        close(lockFd_);
        lockFd_ = -1;
        if (AskFirstToRaise(socketPath_))
            return Role::HandedOver;
        // The first program holds the lock but does not answer (it may hang):
        // a second window would still fight it over the camera and settings.
        std::fprintf(stderr, "morfello: Morfello is already running but does not answer.\n");
        return Role::HandedOver;
    }

    // The lock is ours: a socket left from a program that ended is stale.
    unlink(socketPath_.c_str());
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0)
        return Role::First;
    if (bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || listen(listenFd_, 4) != 0) {
        close(listenFd_);
        listenFd_ = -1;
        return Role::First;
    }
    onRaise_ = std::move(onRaise);
    watchId_ = g_unix_fd_add(listenFd_, G_IO_IN, OnConnection, this);
    return Role::First;
}

void CSingleInstance::AcceptConnection()
{
    const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
        return;
    // A request that does not come in time, or is not ours, is dropped.
    if (ReadLine(client, 1000) == kRaiseRequest) {
        if (onRaise_)
            onRaise_();
        WriteAll(client, kRaiseAnswer);
    }
    close(client);
}

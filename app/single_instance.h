// One program per user and settings file. The first start listens on a
// Unix socket in the user's runtime folder; a later start finds it there, asks
// it to bring its window to the front and ends. Two windows would fight over
// the camera, and the one closed last would overwrite the other's settings.
//
// Which start is the first is decided by a lock on a file beside the socket,
// held for the life of the process: the kernel drops it when the process ends,
// however it ends, so a crashed program never blocks the next start.
#pragma once

#include <functional>
#include <string>

class CSingleInstance {
public:
    // key tells programs apart that may run side by side (another settings file).
    explicit CSingleInstance(const std::string& key);
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    enum class Role {
        First,       // no other program runs: go on and start
        HandedOver,  // another one runs and was asked to come to the front
    };

    // Decides the role. As First, listens for later starts from the
    // user-interface thread's main loop; each of them calls onRaise there.
    // Where no runtime folder can be had, every start is First.
    Role Claim(std::function<void()> onRaise);

    // The folder and socket used for key (for tests).
    static std::string SocketPathFor(const std::string& key);

    // The main loop's call when a later start knocks: answers it.
    void AcceptConnection();

private:

    std::string socketPath_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    unsigned watchId_ = 0;
    std::function<void()> onRaise_;
};

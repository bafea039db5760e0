#include "support/spare_display.h"

#include "support/hang_guard.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

constexpr const char* kScreen = "1280x1024x24";
// Xvfb's start is quick on a quiet machine; a busy one may take seconds.
constexpr int kStartMs = 20000;

} // namespace

CSpareDisplay::CSpareDisplay()
{
    int pipeEnds[2] = {-1, -1};
    if (pipe(pipeEnds) != 0) {
        error_ = "no pipe";
        return;
    }
    server_ = fork();
    if (server_ == 0) {
        // The server picks a free display number itself and writes it on
        // the pipe once it takes connections; -noreset keeps it up when its
        // last client leaves.
        close(pipeEnds[0]);
        const int none = open("/dev/null", O_RDWR);
        dup2(none, 0);
        dup2(none, 1);
        dup2(none, 2);
        const std::string fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", kScreen, "-noreset", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    if (server_ < 0) {
        close(pipeEnds[0]);
        error_ = "no process for Xvfb";
        return;
    }
    std::string number;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(HangGuardMs(kStartMs));
    while (std::chrono::steady_clock::now() < giveUp) {
        pollfd waiting{pipeEnds[0], POLLIN, 0};
        if (poll(&waiting, 1, 100) <= 0)
            continue;
        char c = 0;
        if (read(pipeEnds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(pipeEnds[0]);
    if (number.empty()) {
        error_ = "Xvfb did not start";
        End();
        return;
    }
    name_ = ":" + number;
}

CSpareDisplay::~CSpareDisplay() { End(); }

void CSpareDisplay::End()
{
    if (server_ <= 0)
        return;
    // As at a logout: the server ends, closing every connection.
    kill(server_, SIGTERM);
    int status = 0;
    waitpid(server_, &status, 0);
    server_ = -1;
}

std::string CSpareDisplay::Run(const std::string& command) const
{
    std::string output;
    FILE* pipe = popen(("DISPLAY=" + name_ + " " + command).c_str(), "r");
    if (!pipe)
        return output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    pclose(pipe);
    return output;
}

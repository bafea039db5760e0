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
#include <thread>
#include <vector>

namespace {

// Xvfb's and openbox's starts are quick on a quiet machine; a busy one may take seconds.
constexpr int kStartMs = 20000;

// Runs a program with its standard streams on /dev/null (in the child of a fork).
void ExecQuietly(const char* program, const std::vector<const char*>& arguments)
{
    const int none = open("/dev/null", O_RDWR);
    dup2(none, 0);
    dup2(none, 1);
    dup2(none, 2);
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const char* argument : arguments)
        argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    execvp(program, argv.data());
    _exit(127);
}

void EndProcess(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
}

} // namespace

CSpareDisplay::CSpareDisplay(const std::string& screen)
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
        const std::string fd = std::to_string(pipeEnds[1]);
        ExecQuietly("Xvfb", {"-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-noreset", "-nolisten", "tcp"});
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

bool CSpareDisplay::StartWindowManager()
{
    if (name_.empty() || windowManager_ > 0)
        return windowManager_ > 0;
    windowManager_ = fork();
    if (windowManager_ == 0) {
        setenv("DISPLAY", name_.c_str(), 1);
        ExecQuietly("openbox", {"--sm-disable"});
    }
    const auto manages = [this] {
        return Run("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") != std::string::npos;
    };
    if (windowManager_ < 0 ||
        !WaitWithHangGuard(manages, kStartMs, [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); })) {
        error_ = "openbox did not start";
        EndProcess(windowManager_);
        return false;
    }
    return true;
}

void CSpareDisplay::End()
{
    EndProcess(windowManager_);
    // As at a logout: the server ends, closing every connection.
    EndProcess(server_);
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

/*
 * Runs the built program as a child process with stdin on /dev/null and its stdout and stderr
 * written to files in a fresh temporary folder, so they can be read back at any time. The parent
 * only keeps the pid. Running polls it with a non-blocking waitpid, and the first time it sees the
 * end it records the status once and relays any sanitizer report. WaitForExit and the destructor
 * both build on Running.
 */
#include "support/program_process.h"

#include "support/hang_guard.h"
#include "support/test_environment.h"

#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string CProgramProcess::ProgramPath()
{
    // MORFELLO_BUILD_DIR is fixed when the tests are compiled, so the program is always the one
    // from the same build tree.
    return std::string(MORFELLO_BUILD_DIR) + "/morfello";
}

CProgramProcess::CProgramProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    const std::string folder = MakeTempFolder("process");
    outPath_ = folder + "/stdout";
    errPath_ = folder + "/stderr";
    const std::string program = ProgramPath();

    // If fork fails, pid_ is -1: Running is then false and WaitForExit reports status -1 at once.
    pid_ = fork();
    if (pid_ != 0)
        return;
    // Child: only async-signal-safe calls would be strictly right after fork in
    // a threaded process; setenv and open are what every test launcher does.
    for (const std::string& entry : environment) {
        const auto equals = entry.find('=');
        if (equals == std::string::npos)
            unsetenv(entry.c_str());
        else
            setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
    const int out = open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int none = open("/dev/null", O_RDONLY);
    dup2(out, 1);
    dup2(err, 2);
    dup2(none, 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // 127 is the exit status when execv cannot start the program, the same code a shell uses for a
    // command it cannot find.
    _exit(127);
}

CProgramProcess::~CProgramProcess()
{
    if (pid_ > 0 && Running()) {
        kill(pid_, SIGKILL);
        int status = 0;
        // Waiting after SIGKILL reaps the child, so no zombie is left behind.
        WaitForExit(5000, status);
    }
}

bool CProgramProcess::Running()
{
    if (ended_ || pid_ <= 0)
        return false;
    int raw = 0;
    const pid_t done = waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
        ended_ = true;
        // A program killed by a signal gets 128 plus the signal number: SIGKILL (9) gives 137.
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        // Runs only once, because ended_ makes every later call return before reaching waitpid.
        PassOnSanitizerReport();
    }
    return !ended_;
}

void CProgramProcess::PassOnSanitizerReport() const
{
    // A sanitizer build's report is the test's too: on the test's own
    // standard error the test runner sees it (and runs the test once more
    // when only LeakSanitizer's tracer crashed at the program's exit).
    const std::string errors = Errors();
    if (errors.find("Sanitizer") != std::string::npos)
        std::fprintf(stderr, "The program's standard error:\n%s", errors.c_str());
}

void CProgramProcess::Signal(int signal)
{
    if (Running())
        kill(pid_, signal);
}

bool CProgramProcess::WaitForExit(int timeoutMs, int& status)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(HangGuardMs(timeoutMs));
    // Polls every 10 ms, so a prompt exit is seen within about that long; the deadline is raised
    // to the hang guard's minimum.
    while (Running() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (Running())
        return false;
    status = status_;
    return true;
}

std::string CProgramProcess::Output() const { return ReadFile(outPath_); }
std::string CProgramProcess::Errors() const { return ReadFile(errPath_); }

// The built program run as its own process (the way a user starts it), with
// its output caught in files, for tests of what only a whole process shows:
// its command line, its exit status, signals, a second start.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class CProgramProcess {
public:
    // The program built beside the tests.
    static std::string ProgramPath();

    // Starts it with these arguments; environment entries "NAME=value" are
    // set, "NAME" alone removed, on top of this process's environment.
    CProgramProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});
    ~CProgramProcess(); // kills a program still running

    CProgramProcess(const CProgramProcess&) = delete;
    CProgramProcess& operator=(const CProgramProcess&) = delete;

    bool Running();
    void Signal(int signal);
    // Waits for the end; true with the exit status (or 128 + signal) when it
    // ended in time. The time is a hang guard (support/hang_guard.h): at
    // least the least one, as a busy machine can take long to end a program.
    bool WaitForExit(int timeoutMs, int& status);

    std::string Output() const;  // standard output so far
    std::string Errors() const;  // standard error so far

private:
    void PassOnSanitizerReport() const;

    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = -1;
    std::string outPath_;
    std::string errPath_;
};

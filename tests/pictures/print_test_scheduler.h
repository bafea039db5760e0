// A private CUPS scheduler for the printing tests (tests/support/cups/
// test_cups.sh): started in its own temporary folder on construction and
// stopped, with the folder removed, on destruction. Its queues print into PDF
// files in that folder: MorfelloTest (the default) and MorfelloOther, both on
// A4 paper.
#pragma once

#include <string>
#include <vector>

class CTestPrintScheduler {
public:
    static constexpr const char* kDefaultQueue = "MorfelloTest";
    static constexpr const char* kOtherQueue = "MorfelloOther";

    CTestPrintScheduler();
    ~CTestPrintScheduler();
    CTestPrintScheduler(const CTestPrintScheduler&) = delete;
    CTestPrintScheduler& operator=(const CTestPrintScheduler&) = delete;

    // Whether it runs; if not, why.
    bool Running() const { return running_; }
    const std::string& Error() const { return error_; }
    const std::string& Folder() const { return folder_; }
    std::string Socket() const { return folder_ + "/cups.sock"; }
    std::string OutputFile(const std::string& queue) const { return folder_ + "/out/" + queue + ".pdf"; }

    // Removes a queue / stops taking jobs on it, through the admin tools.
    bool RemoveQueue(const std::string& queue);
    bool RejectJobs(const std::string& queue);
    void Stop();

private:
    bool running_ = false;
    std::string folder_;
    std::string error_;
};

// Points this process's print clients (libcups and GTK's print system) at
// the scheduler listening on that socket (which need not exist).
void UsePrintServer(const std::string& socket);

struct TestPrintJob {
    int id = 0;
    std::string title;
    bool completed = false; // printed, rather than stopped, cancelled or aborted
};

// Waits until the queue has no job waiting or printing (up to 20 s) and
// returns its finished jobs, oldest first; empty if it did not get there.
std::vector<TestPrintJob> WaitForFinishedJobs(const std::string& queue);

// Runs a command through the shell; its exit status, and its output (both
// streams) in output when given.
int RunCommand(const std::string& command, std::string* output = nullptr);

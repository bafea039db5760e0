// A private CUPS scheduler for the printing tests (tests/support/cups/
// test_cups.sh): started in its own temporary folder on construction and
// stopped, with the folder removed, on destruction. Its queues print into PDF
// files in that folder: MorfelloTest (the default) and MorfelloOther, both on
// A4 paper with the generic PDF driver's margins; tests add queues of their
// own with other margins or default options.
#pragma once

#include <string>
#include <vector>

// The margins a queue's driver declares for A4 paper, where the printer
// cannot print, in points (1/72 inch) along the edges of the upright sheet.
struct TestPaperMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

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

    // The margins of the two queues made at start (the generic PDF driver's).
    static constexpr TestPaperMargins kGenericMargins{18, 36, 18, 36};

    // Adds a queue printing into OutputFile(queue) on A4 paper whose driver
    // (a PPD) declares those margins; options are further lpadmin options,
    // e.g. "-o orientation-requested-default=4". makeDefault: it becomes the
    // default queue.
    bool AddQueue(const std::string& queue, const TestPaperMargins& margins, const std::string& options,
                  bool makeDefault);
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

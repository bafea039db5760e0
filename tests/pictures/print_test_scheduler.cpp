/*
 * Runs a private CUPS scheduler for the printing tests through a helper shell script, and adds,
 * removes or closes queues on it with lpadmin and cupsreject aimed at its socket. The constructor
 * makes a folder in /tmp and starts the script there; queues print into PDFs under that folder;
 * the destructor stops the script and then deletes the folder. UsePrintServer points libcups at a
 * socket, after which WaitForFinishedJobs polls the chosen queue through libcups.
 */
#include "print_test_scheduler.h"

#include <cups/cups.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

const std::string kScript = std::string(MORFELLO_TEST_DATA_DIR) + "/../support/cups/test_cups.sh";
const std::string kGenericPpd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";
// A4 in points, turning right and top margins into the printable area's upper right corner.
constexpr int kA4WidthPoints = 595;
constexpr int kA4LengthPoints = 842;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

} // namespace

int RunCommand(const std::string& command, std::string* output)
{
    // "2>&1" sends stderr into the pipe too, so output holds both streams.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[512];
    std::string text;
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        text += buffer;
    const int status = pclose(pipe);
    if (output)
        *output = text;
    // A command killed by a signal gives -1, like a failed popen.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

CTestPrintScheduler::CTestPrintScheduler()
{
    // Its own folder straight in /tmp, readable by all: a scheduler running
    // as root runs its filters as another user, who must reach the queues'
    // files; and the socket path must stay short.
    char pattern[] = "/tmp/morfello-cups-XXXXXX";
    // On failure error_ is set and running_ stays false; folder_ stays empty, so Stop and the
    // destructor do nothing.
    if (mkdtemp(pattern) == nullptr) {
        error_ = "cannot make a temporary folder";
        return;
    }
    folder_ = pattern;
    std::string output;
    // If start fails the folder is still kept in folder_, so the destructor still runs stop and
    // removes it.
    if (RunCommand(Quoted(kScript) + " start " + Quoted(folder_), &output) != 0) {
        error_ = "the test CUPS scheduler did not start: " + output;
        return;
    }
    running_ = true;
}

CTestPrintScheduler::~CTestPrintScheduler()
{
    // The scheduler is stopped before its folder, which holds its socket and output, is deleted.
    Stop();
    std::error_code ignored;
    if (!folder_.empty())
        std::filesystem::remove_all(folder_, ignored);
}

void CTestPrintScheduler::Stop()
{
    if (!folder_.empty())
        RunCommand(Quoted(kScript) + " stop " + Quoted(folder_));
    running_ = false;
}

bool CTestPrintScheduler::AddQueue(const std::string& queue, const TestPaperMargins& margins,
                                   const std::string& options, bool makeDefault)
{
    // The generic PDF driver with its A4 printable area ("left bottom right
    // top" from the sheet's lower left corner) replaced, so the scheduler
    // reports these margins for the queue's paper.
    std::ifstream in(kGenericPpd);
    if (!in)
        return false;
    std::ostringstream ppd;
    const std::string a4Area = "*ImageableArea A4/A4:";
    for (std::string line; std::getline(in, line);) {
        // Only the A4 ImageableArea line is rewritten; with margins {18, 36, 18, 36} it reads "18
        // 36 577 806" (595 - 18, 842 - 36).
        if (line.compare(0, a4Area.size(), a4Area) == 0)
            line = a4Area + " \"" + std::to_string(margins.left) + " " + std::to_string(margins.bottom) + " " +
                   std::to_string(kA4WidthPoints - margins.right) + " " +
                   std::to_string(kA4LengthPoints - margins.top) + "\"";
        ppd << line << "\n";
    }
    const std::string ppdPath = folder_ + "/" + queue + ".ppd";
    std::ofstream(ppdPath) << ppd.str();
    const std::string admin = "PATH=\"$PATH:/usr/sbin\" lpadmin -h " + Quoted(Socket());
    if (RunCommand(admin + " -p " + Quoted(queue) + " -E -v " + Quoted("file://" + OutputFile(queue)) + " -P " +
                   Quoted(ppdPath) + " -o PageSize=A4 " + options) != 0)
        return false;
    // Only when makeDefault is set is lpadmin -d run; otherwise adding the queue is enough.
    return !makeDefault || RunCommand(admin + " -d " + Quoted(queue)) == 0;
}

bool CTestPrintScheduler::RemoveQueue(const std::string& queue)
{
    return RunCommand("PATH=\"$PATH:/usr/sbin\" lpadmin -h " + Quoted(Socket()) + " -x " + Quoted(queue)) == 0;
}

bool CTestPrintScheduler::RejectJobs(const std::string& queue)
{
    return RunCommand("PATH=\"$PATH:/usr/sbin\" cupsreject -h " + Quoted(Socket()) + " " + Quoted(queue)) == 0;
}

void UsePrintServer(const std::string& socket)
{
    // Overwrites any CUPS_SERVER already set.
    setenv("CUPS_SERVER", socket.c_str(), 1);
    // libcups keeps the server it found per thread; make it look again.
    cupsSetServer(nullptr);
}

std::vector<TestPrintJob> WaitForFinishedJobs(const std::string& queue)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        cups_job_t* jobs = nullptr;
        // Polls the queue's active jobs every 20 ms; after 20 s without the count reaching 0 it
        // gives up with an empty list.
        const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active, jobs);
        if (active == 0)
            break;
        if (std::chrono::steady_clock::now() > deadline)
            return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    cups_job_t* jobs = nullptr;
    // The completed list is checked job by job: completed is true only for IPP_JSTATE_COMPLETED,
    // and a missing title becomes "".
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_COMPLETED);
    std::vector<TestPrintJob> finished;
    for (int i = 0; i < count; ++i)
        finished.push_back(TestPrintJob{jobs[i].id, jobs[i].title ? jobs[i].title : "",
                                        jobs[i].state == IPP_JSTATE_COMPLETED});
    cupsFreeJobs(count, jobs);
    // Sorted by job id so the order does not depend on what cupsGetJobs2 returned.
    std::sort(finished.begin(), finished.end(),
              [](const TestPrintJob& a, const TestPrintJob& b) { return a.id < b.id; });
    return finished;
}

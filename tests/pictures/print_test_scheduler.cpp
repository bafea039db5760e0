#include "print_test_scheduler.h"

#include <cups/cups.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

const std::string kScript = std::string(MORFELLO_TEST_DATA_DIR) + "/../support/cups/test_cups.sh";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

} // namespace

int RunCommand(const std::string& command, std::string* output)
{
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
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

CTestPrintScheduler::CTestPrintScheduler()
{
    // Its own folder straight in /tmp, readable by all: a scheduler running
    // as root runs its filters as another user, who must reach the queues'
    // files; and the socket path must stay short.
    char pattern[] = "/tmp/morfello-cups-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        error_ = "cannot make a temporary folder";
        return;
    }
    folder_ = pattern;
    std::string output;
    if (RunCommand(Quoted(kScript) + " start " + Quoted(folder_), &output) != 0) {
        error_ = "the test CUPS scheduler did not start: " + output;
        return;
    }
    running_ = true;
}

CTestPrintScheduler::~CTestPrintScheduler()
{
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
    setenv("CUPS_SERVER", socket.c_str(), 1);
    // libcups keeps the server it found per thread; make it look again.
    cupsSetServer(nullptr);
}

std::vector<TestPrintJob> WaitForFinishedJobs(const std::string& queue)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        cups_job_t* jobs = nullptr;
        const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active, jobs);
        if (active == 0)
            break;
        if (std::chrono::steady_clock::now() > deadline)
            return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_COMPLETED);
    std::vector<TestPrintJob> finished;
    for (int i = 0; i < count; ++i)
        finished.push_back(TestPrintJob{jobs[i].id, jobs[i].title ? jobs[i].title : "",
                                        jobs[i].state == IPP_JSTATE_COMPLETED});
    cupsFreeJobs(count, jobs);
    std::sort(finished.begin(), finished.end(),
              [](const TestPrintJob& a, const TestPrintJob& b) { return a.id < b.id; });
    return finished;
}

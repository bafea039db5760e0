/*
 * OnRun sends the toolkit's log to standard error, deleting the previous log target, and returns
 * RunBenchmark's result as the exit status.
 */
#include "bench_main.h"

#include <wx/app.h>
#include <wx/log.h>

namespace {

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
    int OnRun() override
    {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        return RunBenchmark();
    }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }

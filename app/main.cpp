// Program entry point: the command line is answered before the toolkit starts,
// so --help and --version need no display.
#include "app/command_line.h"
#include "app/morfello_app.h"
#include "base/trace.h"

#include <cstdlib>
#include <iostream>

wxIMPLEMENT_APP_NO_MAIN(CMorfelloApp);

int main(int argc, char** argv)
{
    CommandLineOptions options;
    switch (ParseCommandLine(argc, argv, std::cout, std::cerr, options)) {
    case CommandLineAction::ExitSuccess:
        return 0;
    case CommandLineAction::ExitUsage:
        return kUsageExitStatus;
    case CommandLineAction::StartProgram:
        break;
    }
    // Before anything starts, so that the trace has the start-up too.
    if (options.verbose || TraceVariableSwitchesOn(std::getenv(kTraceVariable)))
        EnableVerboseTrace();
    return wxEntry(argc, argv);
}

// Program entry point: the command line is answered before the toolkit starts,
// so --help and --version need no display.
#include "app/command_line.h"
#include "app/morfello_app.h"

#include <iostream>

wxIMPLEMENT_APP_NO_MAIN(CMorfelloApp);

int main(int argc, char** argv)
{
    switch (ParseCommandLine(argc, argv, std::cout, std::cerr)) {
    case CommandLineAction::ExitSuccess:
        return 0;
    case CommandLineAction::ExitUsage:
        return kUsageExitStatus;
    case CommandLineAction::StartProgram:
        break;
    }
    return wxEntry(argc, argv);
}

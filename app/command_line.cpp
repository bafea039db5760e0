#include "app/command_line.h"

#include "app/build_config.h"

#include <cstring>

namespace {

constexpr const char* kUsage =
    "Usage: morfello [--help] [--version]\n"
    "\n"
    "Shows your camera's live picture through fun-house-mirror effects and takes\n"
    "pictures of it. The camera, the picture folder and the other settings are\n"
    "chosen in the program's windows and kept for the next start.\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the program's version and exit\n";

bool IsHelp(const char* argument)
{
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

bool IsVersion(const char* argument)
{
    return std::strcmp(argument, "--version") == 0;
}

} // namespace

CommandLineAction ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    if (argc <= 1)
        return CommandLineAction::StartProgram;
    for (int i = 1; i < argc; ++i) {
        if (!IsHelp(argv[i]) && !IsVersion(argv[i])) {
            err << "morfello: unknown argument '" << argv[i] << "' (try 'morfello --help')\n";
            return CommandLineAction::ExitUsage;
        }
    }
    if (argc > 2) {
        err << "morfello: one option at a time (try 'morfello --help')\n";
        return CommandLineAction::ExitUsage;
    }
    if (IsHelp(argv[1]))
        out << kUsage;
    else
        out << BuildConfig::kVersionText << '\n';
    return CommandLineAction::ExitSuccess;
}

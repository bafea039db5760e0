/*
 * Turns the arguments into one action: start, print help or version and exit, or report a usage
 * error. --verbose only sets a flag and may be given any number of times. Together --help, -h and
 * --version may be given once. Any other argument ends the parse at once.
 */
#include "app/command_line.h"

#include "app/build_config.h"

#include <cstring>

namespace {

constexpr const char* kUsage =
    "Usage: morfello [--help] [--version] [--verbose]\n"
    "\n"
    "Shows your camera's live picture through fun-house-mirror effects and takes\n"
    "pictures of it. The camera, the picture folder and the other settings are\n"
    "chosen in the program's windows and kept for the next start.\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the program's version and exit\n"
    "  --verbose  write what the program does (cameras, formats, failures,\n"
    "             files written) on standard error, for a problem report:\n"
    "             morfello --verbose 2> trace.txt\n";

bool IsHelp(const char* argument)
{
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

bool IsVersion(const char* argument)
{
    return std::strcmp(argument, "--version") == 0;
}

bool IsVerbose(const char* argument)
{
    return std::strcmp(argument, "--verbose") == 0;
}

} // namespace

CommandLineAction ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                   CommandLineOptions& options)
{
    // The answer waits until every argument has been checked, so "--help --bogus" reports the
    // unknown argument and prints no usage.
    const char* answered = nullptr; // --help or --version
    for (int i = 1; i < argc; ++i) {
        if (IsVerbose(argv[i])) {
            options.verbose = true;
            continue;
        }
        if (!IsHelp(argv[i]) && !IsVersion(argv[i])) {
            err << "morfello: unknown argument '" << argv[i] << "' (try 'morfello --help')\n";
            return CommandLineAction::ExitUsage;
        }
        // Even the same option twice, such as "--version --version", is refused.
        if (answered) {
            err << "morfello: one option at a time (try 'morfello --help')\n";
            return CommandLineAction::ExitUsage;
        }
        answered = argv[i];
    }
    if (!answered)
        return CommandLineAction::StartProgram;
    if (IsHelp(answered))
        out << kUsage;
    else
        out << BuildConfig::kVersionText << '\n';
    return CommandLineAction::ExitSuccess;
}

bool TraceVariableSwitchesOn(const char* value)
{
    // Null, empty and "0" leave the trace off; any other value, even "no", switches it on.
    return value && *value && std::strcmp(value, "0") != 0;
}

// The program's command line: it takes no arguments, only --help and
// --version, both answered before any window or display is touched, and
// --verbose, which writes the program's trace on standard error.
#pragma once

#include <ostream>

enum class CommandLineAction {
    StartProgram, // start as usual
    ExitSuccess,  // --help or --version was answered
    ExitUsage,    // an unknown argument was reported
};

// What the command line asks of the program that starts.
struct CommandLineOptions {
    bool verbose = false; // --verbose: the whole trace on standard error
};

// Exit status for an unknown argument, as command-line programs use it.
constexpr int kUsageExitStatus = 2;

// The environment variable that switches the trace on as --verbose does
// (any value but empty and "0"), for a program started from a desktop menu.
constexpr const char* kTraceVariable = "MORFELLO_DEBUG";

// Reads the arguments; help and version go to out, errors to err. --help
// and --version come alone; --verbose goes with either or with nothing.
CommandLineAction ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                   CommandLineOptions& options);

// Whether a value of kTraceVariable switches the trace on (null: unset).
bool TraceVariableSwitchesOn(const char* value);

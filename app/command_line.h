// The program's command line: it takes no arguments, only --help and
// --version, both answered before any window or display is touched.
#pragma once

#include <ostream>

enum class CommandLineAction {
    StartProgram, // no arguments: start as usual
    ExitSuccess,  // --help or --version was answered
    ExitUsage,    // an unknown argument was reported
};

// Exit status for an unknown argument, as command-line programs use it.
constexpr int kUsageExitStatus = 2;

// Reads the arguments; help and version go to out, errors to err.
CommandLineAction ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

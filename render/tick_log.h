// Diagnostics: a log of the render timer's ticks, for measuring the tick
// period of the running program (bench/soak.sh reads it).
//
// Switched on by the environment variable MORFELLO_TICK_LOG=<file>, which the
// view reads once when it is made. Unset, the view holds no log and a tick
// pays one null-pointer test. Set, each tick appends its time to a small
// fixed buffer that is written out, one line per tick, whenever it fills and
// when the log goes; so memory stays flat however long the program runs, and a
// program ended by a signal loses at most the last buffer's worth.
#pragma once

#include "render/render_constants.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class CTickLog {
public:
    // The log the environment asks for; null when the variable is unset or
    // empty, or when its file cannot be created (a message on stderr then).
    static std::unique_ptr<CTickLog> FromEnvironment();
    // A log writing to path (created or emptied); null when that fails.
    static std::unique_ptr<CTickLog> Open(const std::string& path);

    ~CTickLog();
    CTickLog(const CTickLog&) = delete;
    CTickLog& operator=(const CTickLog&) = delete;

    // Notes the present moment as one tick.
    void Record();

private:
    explicit CTickLog(std::FILE* file) : file_(file) {}
    void Flush();

    std::FILE* file_;
    // Monotonic clock, microseconds.
    std::array<std::int64_t, RenderConst::kTickLogBatch> times_{};
    int count_ = 0;
};

// A stand-in for xdg-open, first on PATH for as long as it lives, that keeps
// the exact bytes of every argument of every call (newlines included) and
// exits with the status it is given (0 by default). It never looks inside its
// arguments, so whatever a shell would have made of them can only have
// happened before it ran. With a status below 0 there is no xdg-open at all:
// PATH holds only an empty folder.
#pragma once

#include "support/hang_guard.h"
#include "support/test_environment.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class CFakeDesktopOpener {
public:
    explicit CFakeDesktopOpener(int exitCode = 0)
    {
        folder_ = MakeTempFolder("opener");
        log_ = folder_ + "/calls";
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        if (exitCode < 0) {
            setenv("PATH", folder_.c_str(), 1);
            return;
        }
        const std::string script = folder_ + "/xdg-open";
        // Per call: the number of arguments, then each argument, each ended by a zero byte.
        std::ofstream(script) << "#!/bin/sh\n{ printf '%s\\0' \"$#\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } >> '"
                              << log_ << "'\nexit " << exitCode << "\n";
        chmod(script.c_str(), 0755);
        setenv("PATH", (folder_ + ":" + oldPath_).c_str(), 1);
    }
    ~CFakeDesktopOpener() { setenv("PATH", oldPath_.c_str(), 1); }
    CFakeDesktopOpener(const CFakeDesktopOpener&) = delete;
    CFakeDesktopOpener& operator=(const CFakeDesktopOpener&) = delete;

    // The arguments of each call so far, oldest call first.
    std::vector<std::vector<std::string>> Calls() const
    {
        std::ifstream in(log_, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            fields.push_back(bytes.substr(start, end - start));
        std::vector<std::vector<std::string>> calls;
        for (std::size_t i = 0; i < fields.size();) {
            const std::size_t count = std::strtoul(fields[i].c_str(), nullptr, 10);
            if (i + 1 + count > fields.size())
                break; // a call still being written
            calls.emplace_back(fields.begin() + static_cast<long>(i) + 1,
                               fields.begin() + static_cast<long>(i + 1 + count));
            i += 1 + count;
        }
        return calls;
    }

    // The arguments of the latest call; none before the first.
    std::vector<std::string> LastCall() const
    {
        const std::vector<std::vector<std::string>> calls = Calls();
        return calls.empty() ? std::vector<std::string>{} : calls.back();
    }

    // Pumps events until there are `count` calls or the time (a hang guard,
    // support/hang_guard.h) is up.
    bool WaitForCalls(std::size_t count, int timeoutMs = 3000) const
    {
        return WaitWithHangGuard([&] { return Calls().size() >= count; }, timeoutMs, [] { PumpEvents(10); });
    }

    // Pumps events for `milliseconds` and says whether no call came meanwhile.
    bool NoCallsWithin(int milliseconds) const
    {
        PumpEvents(milliseconds);
        return Calls().empty();
    }

    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    std::string log_;
    std::string oldPath_;
};

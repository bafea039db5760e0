// Waiting in tests: a deadline is a hang guard, never a goal. A machine kept
// busy by other work (CI next to other jobs, a build running) may take many
// times longer than a quiet one for what a test waits for, so every wait for
// something expected lasts at least this long before it gives up. A quiet
// machine never waits it out: the waits end as soon as what they wait for is
// there.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

constexpr int kLeastHangGuardMs = 30000;

// The deadline a test asked for, raised to the least hang guard.
inline int HangGuardMs(int askedMs) { return std::max(askedMs, kLeastHangGuardMs); }

// The tests' one waiting loop: looks at `condition` until it holds or the
// hang guard for timeoutMs is out, calling `between` after each look that
// failed (a short sleep, or a turn of the toolkit's event loop when what is
// waited for comes through it). Returns the condition.
inline bool WaitWithHangGuard(const std::function<bool()>& condition, int timeoutMs,
                              const std::function<void()>& between)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(HangGuardMs(timeoutMs));
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        between();
    }
    return true;
}

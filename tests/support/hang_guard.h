// Waiting in tests: a deadline is a hang guard, never a goal. A machine kept
// busy by other work (CI next to other jobs, a build running) may take many
// times longer than a quiet one for what a test waits for, so every wait for
// something expected lasts at least this long before it gives up. A quiet
// machine never waits it out: the waits end as soon as what they wait for is
// there.
#pragma once

#include <algorithm>

constexpr int kLeastHangGuardMs = 30000;

// The deadline a test asked for, raised to the least hang guard.
inline int HangGuardMs(int askedMs) { return std::max(askedMs, kLeastHangGuardMs); }

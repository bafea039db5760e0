// When the render timer fires next: on a fixed grid of ticks, a period apart,
// counted from when the timer was started, not from when the last tick ended.
//
// A timer re-armed with the full period after each tick runs slow by the time
// the tick took (a 40 ms period became about 45 ms). Here each tick asks for
// the time left to the next point of the grid, so the drawing time is not
// added. A tick that comes too late for the next point (a slow frame, a busy
// machine) skips it and waits for the one after: missed ticks are dropped, not
// made up in a burst.
#pragma once

#include <chrono>

class CTickSchedule {
public:
    using Clock = std::chrono::steady_clock;

    // The first tick is due firstDelayMs after now, then one every periodMs.
    // minGapMs: the least time left between ticks for the toolkit's other events.
    void Start(Clock::time_point now, int firstDelayMs, int periodMs, int minGapMs);
    // Called by a tick at time now: milliseconds until the next tick of the grid
    // (rounded up, so the timer never fires before its point), at least the gap.
    int NextDelayMs(Clock::time_point now) const;

private:
    Clock::time_point first_{};
    Clock::duration period_{std::chrono::milliseconds(40)};
    Clock::duration minGap_{};
};

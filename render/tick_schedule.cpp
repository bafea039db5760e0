#include "render/tick_schedule.h"

using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::milliseconds;

void CTickSchedule::Start(Clock::time_point now, int firstDelayMs, int periodMs, int minGapMs)
{
    first_ = now + milliseconds(firstDelayMs);
    period_ = milliseconds(periodMs > 0 ? periodMs : 1);
    minGap_ = milliseconds(minGapMs > 0 ? minGapMs : 0);
}

int CTickSchedule::NextDelayMs(Clock::time_point now) const
{
    // The grid point this tick belongs to: the last one not after now. A tick
    // before the first point (the clock read a little early) belongs to it.
    const auto elapsed = now - first_;
    const auto points = elapsed > Clock::duration::zero() ? elapsed / period_ : 0;
    Clock::time_point next = first_ + period_ * (points + 1);
    // Too close to reach with a gap to spare: skip that point.
    while (next - now < minGap_)
        next += period_;
    const auto left = duration_cast<microseconds>(next - now).count();
    return static_cast<int>((left + 999) / 1000);
}

// The render timer's schedule: ticks keep to a fixed grid whatever a tick
// costs, and a tick that ends too late skips grid points instead of bursting.
#include "render/tick_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = CTickSchedule::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr int kPeriodMs = 40;
constexpr int kGapMs = 4;

// A timer driven by the schedule: each tick lasts workMs[i] (the last value
// repeating), and the timer fires lateMs after the delay asked for (what
// GLib's millisecond timers and a busy machine add). Returns the tick times in
// microseconds from the start.
std::vector<long> RunTicks(int ticks, std::vector<double> workMs, double lateMs, int firstDelayMs = kPeriodMs)
{
    const Clock::time_point start{};
    CTickSchedule schedule;
    schedule.Start(start, firstDelayMs, kPeriodMs, kGapMs);
    std::vector<long> times;
    Clock::time_point now = start + milliseconds(firstDelayMs) + microseconds(static_cast<long>(lateMs * 1000));
    for (int i = 0; i < ticks; ++i) {
        times.push_back(std::chrono::duration_cast<microseconds>(now - start).count());
        const double work = workMs[std::min<size_t>(i, workMs.size() - 1)];
        const Clock::time_point end = now + microseconds(static_cast<long>(work * 1000));
        const int delay = schedule.NextDelayMs(end);
        EXPECT_GE(delay, kGapMs) << "tick " << i;
        now = end + milliseconds(delay) + microseconds(static_cast<long>(lateMs * 1000));
    }
    return times;
}

TEST(TickScheduleTest, DrawingTimeIsNotAddedToThePeriod)
{
    // Ticks of 5 ms (what re-arming after the work turned into 45 ms periods),
    // and of nothing, and of nearly a whole period.
    for (double work : {0.0, 5.0, 17.3, 34.0}) {
        SCOPED_TRACE(work);
        const std::vector<long> times = RunTicks(100, {work}, 0.3);
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i], kPeriodMs * 1000L * static_cast<long>(i + 1), 1300) << "tick " << i;
    }
}

TEST(TickScheduleTest, LateTicksSkipGridPointsInsteadOfBursting)
{
    // One tick of 130 ms: the points it overran are dropped, and the ticks
    // after it are back on the grid, never closer than the gap.
    const std::vector<long> times = RunTicks(8, {5, 5, 130, 5}, 0.2);
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], kGapMs * 1000L) << "tick " << i;
    EXPECT_NEAR(times[3], 280 * 1000L, 1200) << "the tick at 120 ms ran to 250 ms: next point 280 ms";
    for (size_t i = 3; i < times.size(); ++i)
        EXPECT_LE((times[i] + 500) / 1000 % kPeriodMs, 2) << "tick " << i << " off the grid at " << times[i];
}

TEST(TickScheduleTest, APointTooCloseToReachIsSkipped)
{
    // A tick that ends 2 ms before the next point leaves less than the gap.
    CTickSchedule schedule;
    const Clock::time_point start{};
    schedule.Start(start, kPeriodMs, kPeriodMs, kGapMs);
    EXPECT_EQ(kPeriodMs + 2, schedule.NextDelayMs(start + milliseconds(kPeriodMs + 38)));
    EXPECT_EQ(5, schedule.NextDelayMs(start + milliseconds(kPeriodMs + 35)));
}

TEST(TickScheduleTest, TheGridStartsAtTheFirstTick)
{
    // The first tick of a view without a camera comes after 100 ms; the grid
    // runs from there, and a first tick that fires a little early belongs to it.
    CTickSchedule schedule;
    const Clock::time_point start{};
    schedule.Start(start, 100, kPeriodMs, kGapMs);
    EXPECT_EQ(kPeriodMs, schedule.NextDelayMs(start + milliseconds(100)));
    EXPECT_EQ(kPeriodMs + 1, schedule.NextDelayMs(start + microseconds(99'500)));
    EXPECT_EQ(kPeriodMs - 3, schedule.NextDelayMs(start + milliseconds(103)));
    // Starting again moves the grid.
    schedule.Start(start + milliseconds(1000), kPeriodMs, kPeriodMs, kGapMs);
    EXPECT_EQ(kPeriodMs - 1, schedule.NextDelayMs(start + milliseconds(1041)));
}

} // namespace

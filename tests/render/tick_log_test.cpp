// The render tick log, a diagnostics feature switched on by an environment
// variable: which settings give a log, and what a running view writes into it.
#include "gl_host/gl_view_harness.h"
#include "render/render_constants.h"
#include "render/tick_log.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets the variable for the life of the object, then removes it again.
class TickLogVariable {
public:
    explicit TickLogVariable(const std::optional<std::string>& value)
    {
        if (value)
            setenv(RenderConst::kTickLogVariable, value->c_str(), 1);
        else
            unsetenv(RenderConst::kTickLogVariable);
    }
    ~TickLogVariable() { unsetenv(RenderConst::kTickLogVariable); }
};

std::vector<std::int64_t> ReadTimes(const std::string& path)
{
    std::vector<std::int64_t> times;
    std::ifstream in(path);
    std::int64_t value = 0;
    while (in >> value)
        times.push_back(value);
    return times;
}

TEST(TickLogTest, OnlyAWritableFileNamedByTheVariableGivesALog)
{
    const std::string folder = MakeTempFolder("tick-log");
    struct Case {
        const char* name;
        std::optional<std::string> value;
        bool log;
    };
    const Case cases[] = {
        {"variable unset", std::nullopt, false},
        {"variable empty", std::string(), false},
        {"file in a missing folder", folder + "/missing/ticks.txt", false},
        {"folder instead of a file", folder, false},
        {"writable file", folder + "/ticks.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TickLogVariable variable(c.value);
        EXPECT_EQ(c.log, CTickLog::FromEnvironment() != nullptr);
    }
}

TEST(TickLogTest, EveryRecordReachesTheFileInOrderAcrossFullBuffers)
{
    const std::string path = MakeTempFolder("tick-log") + "/ticks.txt";
    // Two full buffers and a part of a third: the last part is written when the log goes.
    const int records = 2 * RenderConst::kTickLogBatch + 7;
    {
        const std::unique_ptr<CTickLog> log = CTickLog::Open(path);
        ASSERT_TRUE(log);
        for (int i = 0; i < records; ++i)
            log->Record();
        EXPECT_EQ(2u * RenderConst::kTickLogBatch, ReadTimes(path).size()) << "full buffers are written at once";
    }
    const std::vector<std::int64_t> times = ReadTimes(path);
    ASSERT_EQ(static_cast<size_t>(records), times.size());
    for (size_t i = 1; i < times.size(); ++i)
        ASSERT_LE(times[i - 1], times[i]) << "line " << i;
}

TEST(TickLogTest, ARunningViewLogsEachRenderTimerTickAboutAPeriodApart)
{
    const std::string path = MakeTempFolder("tick-log") + "/ticks.txt";
    constexpr int kRunMs = 1000;
    {
        const TickLogVariable variable(path);
        GLViewHarness harness;
        ASSERT_TRUE(harness.Start(640, 480)) << "no GL window under the test display";
        // Drawing outside the timer (as a snapshot does) is no tick.
        int width = 0, height = 0;
        harness.RenderAndRead(width, height);
        EXPECT_TRUE(ReadTimes(path).empty());
        harness.View().StartRenderTimer(RenderConst::kRenderPeriodMs);
        PumpEvents(kRunMs);
        harness.View().StopRenderTimers();
    }
    const std::vector<std::int64_t> times = ReadTimes(path);
    // A tick every 40 ms: at most 25 in a second (late ticks are skipped, not
    // made up), and even on a busy machine far more than a handful.
    ASSERT_GE(times.size(), 5u);
    EXPECT_LE(times.size(), static_cast<size_t>(kRunMs / RenderConst::kRenderPeriodMs + 1));
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], RenderConst::kRenderMinGapMs * 1000) << "tick " << i;
}

} // namespace

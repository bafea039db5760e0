/*
 * Tests for StableDeviceOrder, which returns indices into the listed devices in display order, and
 * for NaturalLess, the string order used on device paths. Listed maps the returned indices back to
 * names so each test can compare names.
 */
#include "capture/device_order.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace {

std::vector<std::string> Listed(const std::vector<ListedDevice>& devices)
{
    std::vector<std::string> names;
    for (std::size_t index : StableDeviceOrder(devices))
        names.push_back(devices[index].name);
    return names;
}

TEST(DeviceOrder, SortsByPathNumbersAsNumbersThenByName)
{
    EXPECT_THAT(Listed({{"/dev/video10", "C"}, {"/dev/video2", "B"}, {"/dev/video0", "A"}}), ElementsAre("A", "B", "C"));
    // An empty path sorts first, and "/dev/video0" comes before "/dev/video0b" because a string
    // that is a prefix of another is less.
    EXPECT_THAT(Listed({{"/dev/video0", "Z"}, {"/dev/video0b", "Y"}, {"", "X"}}), ElementsAre("X", "Z", "Y"));
    EXPECT_THAT(Listed({{"", "Second"}, {"", "First"}}), ElementsAre("First", "Second"));
}

TEST(DeviceOrder, SameCameraThroughTwoProvidersIsListedOnce)
{
    // Of two entries with the same path, the one listed first is kept, while the two empty-path
    // entries above are both kept.
    EXPECT_THAT(Listed({{"/dev/video0", "Cam (PipeWire)"}, {"/dev/video2", "Other"}, {"/dev/video0", "Cam (V4L2)"}}),
                ElementsAre("Cam (PipeWire)", "Other"));
}

TEST(DeviceOrder, IdenticalCamerasKeepTheirOrder)
{
    const std::vector<ListedDevice> devices = {{"", "Cam"}, {"", "Cam"}, {"", "Cam"}};
    EXPECT_THAT(StableDeviceOrder(devices), ElementsAre(0u, 1u, 2u));
}

TEST(DeviceOrder, NaturalLessComparesDigitRunsAsNumbers)
{
    EXPECT_TRUE(NaturalLess("video2", "video10"));
    EXPECT_FALSE(NaturalLess("video10", "video2"));
    // "video1" and "video01" hold the same number, yet exactly one of them compares less, so they
    // are never treated as equal.
    EXPECT_TRUE(NaturalLess("video1", "video01") != NaturalLess("video01", "video1")); // still a strict order
    EXPECT_FALSE(NaturalLess("a", "a"));
    EXPECT_TRUE(NaturalLess("a", "ab"));
}

} // namespace

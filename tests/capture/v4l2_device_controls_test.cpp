// Reading and setting a V4L2 camera's controls, against a scripted device
// node that answers the control requests like a driver; and which paths are
// opened as device nodes at all.
#include "capture/v4l2_device_controls.h"

#include "support/case_name.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Kind = DeviceControl::Kind;

// One control as the script reports it; value is what VIDIOC_G_CTRL answers and what an accepted
// VIDIOC_S_CTRL overwrites.
struct ScriptedControl {
    std::uint32_t id;
    std::uint32_t type;
    std::string name;
    int minimum, maximum, step, defaultValue;
    std::uint32_t flags;
    int value;
    std::map<std::uint32_t, std::string> menu; // index -> name (or the integer menu's value)
};

// Answers VIDIOC_QUERYCTRL (with V4L2_CTRL_FLAG_NEXT_CTRL), VIDIOC_QUERYMENU,
// VIDIOC_G_CTRL and VIDIOC_S_CTRL from a table sorted by id.
class CScriptedNode : public IV4l2Node {
public:
    // Sorting by id lets the NEXT_CTRL search take the first entry with a larger id as the next
    // control, whatever order the table was written in.
    explicit CScriptedNode(std::vector<ScriptedControl> table) : table_(std::move(table))
    {
        std::sort(table_.begin(), table_.end(),
                  [](const ScriptedControl& a, const ScriptedControl& b) { return a.id < b.id; });
    }

    // A faulty driver: NEXT_CTRL always answers with the first control.
    bool repeatsFirstControl = false;
    // Each accepted VIDIOC_S_CTRL as (id, value), in call order; refused sets are not recorded.
    std::vector<std::pair<std::uint32_t, int>> sets;
    // Every id asked for with VIDIOC_G_CTRL, recorded before any check, so refused reads show up
    // too.
    std::vector<std::uint32_t> gets;
    // VIDIOC_QUERYCTRL calls so far; once past 1000, every query fails.
    int queries = 0;

    // Returns 0 on success or the error code itself, never -1; any request other than the four
    // control requests answers ENOTTY.
    int Ioctl(unsigned long request, void* argument) override
    {
        switch (request) {
        case VIDIOC_QUERYCTRL: return QueryControl(*static_cast<v4l2_queryctrl*>(argument));
        case VIDIOC_QUERYMENU: return QueryMenu(*static_cast<v4l2_querymenu*>(argument));
        case VIDIOC_G_CTRL: {
            auto* control = static_cast<v4l2_control*>(argument);
            gets.push_back(control->id);
            const ScriptedControl* found = Find(control->id);
            // Unknown ids, buttons and write-only controls cannot be read, and answer EINVAL.
            if (!found || found->type == V4L2_CTRL_TYPE_BUTTON || (found->flags & V4L2_CTRL_FLAG_WRITE_ONLY))
                return EINVAL;
            // A control whose stored value is kGetFails exists but fails to read with EIO, here
            // Saturation.
            if (found->value == kGetFails)
                return EIO;
            control->value = found->value;
            return 0;
        }
        case VIDIOC_S_CTRL: {
            auto* control = static_cast<v4l2_control*>(argument);
            ScriptedControl* found = Find(control->id);
            // Unknown and read-only ids are refused before the range check, so an out-of-range set
            // on a read-only control still gives EACCES.
            if (!found || (found->flags & V4L2_CTRL_FLAG_READ_ONLY))
                return EACCES;
            // Bounds are inclusive and step is not checked: Brightness takes -64 to 64, so 65
            // gives ERANGE.
            if (control->value < found->minimum || control->value > found->maximum)
                return ERANGE;
            sets.emplace_back(control->id, control->value);
            // Storing the value makes a later VIDIOC_G_CTRL return it.
            found->value = control->value;
            return 0;
        }
        default: return ENOTTY;
        }
    }

    // Put in a control's value to make every read of it fail with EIO.
    static constexpr int kGetFails = -999999;

private:
    // Like a driver: a name filling the field has no terminating zero.
    static void CopyName(__u8* field, std::size_t size, const std::string& name)
    {
        // Zeroing first terminates shorter names; a name as long as the field or longer is cut and
        // left without a zero.
        std::memset(field, 0, size);
        std::memcpy(field, name.data(), std::min(name.size(), size));
    }

    ScriptedControl* Find(std::uint32_t id)
    {
        for (ScriptedControl& control : table_)
            if (control.id == id)
                return &control;
        return nullptr;
    }

    int QueryControl(v4l2_queryctrl& query)
    {
        // The cap makes a reader that never stops fail the test instead of looping forever.
        if (++queries > 1000)
            return EINVAL; // the reader never stopped
        const ScriptedControl* found = nullptr;
        if (query.id & V4L2_CTRL_FLAG_NEXT_CTRL) {
            // Strips the flag to get the id last seen; the answer is the first sorted control
            // above it, or, with repeatsFirstControl, always the first control.
            const std::uint32_t after = query.id & ~V4L2_CTRL_FLAG_NEXT_CTRL;
            for (const ScriptedControl& control : table_)
                if (repeatsFirstControl || control.id > after) {
                    found = &control;
                    break;
                }
        } else {
            found = Find(query.id);
        }
        // No control above the last one ends the enumeration with EINVAL.
        if (!found)
            return EINVAL;
        // Clears the whole structure first, so reserved fields and unused bytes are zero.
        query = v4l2_queryctrl{};
        query.id = found->id;
        query.type = found->type;
        CopyName(query.name, sizeof query.name, found->name);
        query.minimum = found->minimum;
        query.maximum = found->maximum;
        query.step = static_cast<__u32>(found->step);
        query.default_value = found->defaultValue;
        query.flags = found->flags;
        return 0;
    }

    int QueryMenu(v4l2_querymenu& entry)
    {
        const ScriptedControl* found = Find(entry.id);
        if (!found)
            return EINVAL;
        // Indexes missing from the map, such as Power Line Frequency's 1, answer EINVAL as a menu
        // hole.
        const auto item = found->menu.find(entry.index);
        if (item == found->menu.end())
            return EINVAL;
        // Integer-menu entries carry their number in value, parsed from the map's text; other
        // menus carry a name.
        if (found->type == V4L2_CTRL_TYPE_INTEGER_MENU)
            entry.value = std::stoll(item->second);
        else
            CopyName(entry.name, sizeof entry.name, item->second);
        return 0;
    }

    std::vector<ScriptedControl> table_;
};

// The class bits with 1 set, the id V4L2 gives a class's heading control.
constexpr std::uint32_t kUserClass = V4L2_CTRL_CLASS_USER | 1;
constexpr std::uint32_t kCameraClass = V4L2_CTRL_CLASS_CAMERA | 1;
constexpr std::uint32_t kCodecClass = V4L2_CTRL_CLASS_CODEC | 1;
// With both flags set, the script refuses to read a heading (EINVAL) or set it (EACCES).
constexpr std::uint32_t kClassFlags = V4L2_CTRL_FLAG_READ_ONLY | V4L2_CTRL_FLAG_WRITE_ONLY;

// Roughly what a USB camera offers, with one of each case the reader must handle.
std::vector<ScriptedControl> UsbCamera()
{
    // Contrast is disabled, Saturation cannot be read and has step 0, both menus have holes, and
    // Hue is write-only. The 64-bit and string controls have types the reader skips, Exposure is
    // inactive, Zoom is read-only, and the Codec heading holds only a disabled control.
    return {
        {kUserClass, V4L2_CTRL_TYPE_CTRL_CLASS, "User Controls", 0, 0, 0, 0, kClassFlags, 0, {}},
        {V4L2_CID_BRIGHTNESS, V4L2_CTRL_TYPE_INTEGER, "Brightness", -64, 64, 1, 0, 0, 12, {}},
        {V4L2_CID_CONTRAST, V4L2_CTRL_TYPE_INTEGER, "Contrast", 0, 95, 1, 32, V4L2_CTRL_FLAG_DISABLED, 32, {}},
        {V4L2_CID_SATURATION, V4L2_CTRL_TYPE_INTEGER, "Saturation", 0, 100, 0, 64, 0, CScriptedNode::kGetFails, {}},
        {V4L2_CID_AUTO_WHITE_BALANCE, V4L2_CTRL_TYPE_BOOLEAN, "White Balance, Automatic", 0, 1, 1, 1, 0, 1, {}},
        {V4L2_CID_DO_WHITE_BALANCE, V4L2_CTRL_TYPE_BUTTON, "Do White Balance", 0, 0, 0, 0, 0, 0, {}},
        {V4L2_CID_POWER_LINE_FREQUENCY, V4L2_CTRL_TYPE_MENU, "Power Line Frequency", 0, 2, 1, 1, 0, 2,
         {{0, "Disabled"}, {2, "60 Hz"}}}, // entry 1 is a hole
        {V4L2_CID_HUE_AUTO, V4L2_CTRL_TYPE_BOOLEAN, "Hue, Automatic", 0, 1, 1, 0, V4L2_CTRL_FLAG_WRITE_ONLY, 1, {}},
        {V4L2_CID_USER_BASE + 0x1000, V4L2_CTRL_TYPE_INTEGER64, "Pixel Count", 0, 100, 1, 0, 0, 0, {}},
        {V4L2_CID_USER_BASE + 0x1001, V4L2_CTRL_TYPE_STRING, "Serial", 0, 32, 1, 0, 0, 0, {}},
        {kCameraClass, V4L2_CTRL_TYPE_CTRL_CLASS, "Camera Controls", 0, 0, 0, 0, kClassFlags, 0, {}},
        {V4L2_CID_EXPOSURE_AUTO, V4L2_CTRL_TYPE_MENU, "Auto Exposure", 0, 3, 1, 3, 0, 3,
         {{1, "Manual Mode"}, {3, "Aperture Priority Mode"}}},
        {V4L2_CID_EXPOSURE_ABSOLUTE, V4L2_CTRL_TYPE_INTEGER, "Exposure Time, Absolute", 3, 2047, 1, 250,
         V4L2_CTRL_FLAG_INACTIVE, 156, {}},
        {V4L2_CID_FOCUS_ABSOLUTE, V4L2_CTRL_TYPE_INTEGER_MENU, "Focus, Absolute", 0, 1, 1, 0, 0, 1,
         {{0, "10"}, {1, "250"}}},
        {V4L2_CID_ZOOM_ABSOLUTE, V4L2_CTRL_TYPE_INTEGER, "Zoom, Absolute", 100, 500, 10, 100,
         V4L2_CTRL_FLAG_READ_ONLY, 200, {}},
        {kCodecClass, V4L2_CTRL_TYPE_CTRL_CLASS, "Codec Controls", 0, 0, 0, 0, kClassFlags, 0, {}},
        {V4L2_CID_MPEG_VIDEO_BITRATE, V4L2_CTRL_TYPE_INTEGER, "Video Bitrate", 0, 100, 1, 0,
         V4L2_CTRL_FLAG_DISABLED, 0, {}},
    };
}

// What one listed control must look like; locked is compared only for entries that are not groups.
struct Expected {
    std::uint32_t id;
    Kind kind;
    std::string name;
    int value;
    bool locked;
    std::vector<std::pair<int, std::string>> menu;
};

TEST(V4l2DeviceControlsTest, ReadsTheDriversControlsAsTheWindowShowsThem)
{
    // A reference is kept before ownership moves into the controls, so gets can be inspected
    // afterwards.
    auto node = std::make_unique<CScriptedNode>(UsbCamera());
    CScriptedNode& script = *node;
    CV4l2DeviceControls controls(std::move(node), "Capture Source");
    EXPECT_EQ(controls.SourceName(), "Capture Source");

    // Inactive Exposure and read-only Zoom come out locked, and Focus's integer-menu items come
    // out as the text of their numbers.
    const std::vector<Expected> expected = {
        {kUserClass, Kind::Group, "User Controls", 0, true, {}},
        {V4L2_CID_BRIGHTNESS, Kind::Integer, "Brightness", 12, false, {}},
        // Contrast is disabled: not listed.
        {V4L2_CID_SATURATION, Kind::Integer, "Saturation", 64, false, {}}, // cannot be read: its default
        {V4L2_CID_AUTO_WHITE_BALANCE, Kind::Boolean, "White Balance, Automatic", 1, false, {}},
        {V4L2_CID_DO_WHITE_BALANCE, Kind::Button, "Do White Balance", 0, false, {}},
        {V4L2_CID_POWER_LINE_FREQUENCY, Kind::Menu, "Power Line Frequency", 2, false, {{0, "Disabled"}, {2, "60 Hz"}}},
        {V4L2_CID_HUE_AUTO, Kind::Boolean, "Hue, Automatic", 0, false, {}}, // write-only: its default
        // 64-bit and string controls are not offered.
        {kCameraClass, Kind::Group, "Camera Controls", 0, true, {}},
        {V4L2_CID_EXPOSURE_AUTO, Kind::Menu, "Auto Exposure", 3, false, {{1, "Manual Mode"}, {3, "Aperture Priority Mode"}}},
        {V4L2_CID_EXPOSURE_ABSOLUTE, Kind::Integer, "Exposure Time, Absolute", 156, true, {}},
        {V4L2_CID_FOCUS_ABSOLUTE, Kind::Menu, "Focus, Absolute", 1, false, {{0, "10"}, {1, "250"}}},
        {V4L2_CID_ZOOM_ABSOLUTE, Kind::Integer, "Zoom, Absolute", 200, true, {}},
        // Codec Controls holds only a disabled control: no heading.
    };
    const std::vector<DeviceControl> got = controls.ReadControls();
    std::vector<std::string> gotNames, expectedNames;
    for (const DeviceControl& control : got)
        gotNames.push_back(control.name);
    for (const Expected& control : expected)
        expectedNames.push_back(control.name);
    // Comparing the names first stops the test before the indexed checks below could run past the
    // shorter list.
    ASSERT_EQ(gotNames, expectedNames);
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(got[i].id, expected[i].id);
        EXPECT_EQ(got[i].kind, expected[i].kind);
        EXPECT_EQ(got[i].name, expected[i].name);
        EXPECT_EQ(got[i].value, expected[i].value);
        // A group's locked flag is not compared.
        if (got[i].kind != Kind::Group) {
            EXPECT_EQ(got[i].locked, expected[i].locked);
        }
        EXPECT_EQ(got[i].menuItems, expected[i].menu);
    }
    // Ranges as the driver gave them; a step of 0 counts as 1.
    EXPECT_EQ(got[1].minimum, -64);
    EXPECT_EQ(got[1].maximum, 64);
    EXPECT_EQ(got[2].step, 1);
    EXPECT_EQ(got[11].step, 10);
    // Buttons, headings and write-only controls are never read.
    for (std::uint32_t id : script.gets)
        EXPECT_TRUE(id != V4L2_CID_DO_WHITE_BALANCE && id != kUserClass && id != V4L2_CID_HUE_AUTO) << id;
}

TEST(V4l2DeviceControlsTest, SetsGoToTheDriverAndRefusalsComeBack)
{
    auto node = std::make_unique<CScriptedNode>(UsbCamera());
    CScriptedNode& script = *node;
    CV4l2DeviceControls controls(std::move(node), "Capture Source");
    // -30 lies within Brightness's -64..64, so the script stores it.
    EXPECT_TRUE(controls.SetValue(V4L2_CID_BRIGHTNESS, -30));
    EXPECT_FALSE(controls.SetValue(V4L2_CID_BRIGHTNESS, 65));      // out of range
    EXPECT_FALSE(controls.SetValue(V4L2_CID_ZOOM_ABSOLUTE, 300));  // read-only
    EXPECT_TRUE(controls.SetValue(V4L2_CID_DO_WHITE_BALANCE, 0)); // a button is pressed by setting it
    const std::vector<std::pair<std::uint32_t, int>> sets = {{V4L2_CID_BRIGHTNESS, -30},
                                                             {V4L2_CID_DO_WHITE_BALANCE, 0}};
    // sets holds only what the script accepted, so the refused Brightness and Zoom calls leave no
    // entry.
    EXPECT_EQ(script.sets, sets);
    // Index 1 is Brightness; rereading shows the value the script stored.
    EXPECT_EQ(controls.ReadControls()[1].value, -30);
}

TEST(V4l2DeviceControlsTest, DriverRepeatingItselfDoesNotKeepTheReaderGoing)
{
    auto node = std::make_unique<CScriptedNode>(UsbCamera());
    // Every NEXT_CTRL query now answers the User Controls heading, whatever id it asked after.
    node->repeatsFirstControl = true;
    CScriptedNode& script = *node;
    CV4l2DeviceControls controls(std::move(node), "Capture Source");
    // The reader must notice the repeated id, stop and drop the empty heading; two queries allow
    // only the first answer and its repeat.
    EXPECT_TRUE(controls.ReadControls().empty()); // one heading, nothing under it
    EXPECT_LE(script.queries, 2);
}

TEST(V4l2DeviceControlsTest, CameraWithoutControlsGivesAnEmptyList)
{
    // With an empty table, the first NEXT_CTRL query already fails with EINVAL.
    CV4l2DeviceControls controls(std::make_unique<CScriptedNode>(std::vector<ScriptedControl>{}), "Capture Source");
    EXPECT_TRUE(controls.ReadControls().empty());
}

// --- Which paths are opened ---

struct PathCase {
    const char* name;
    std::string (*makePath)(); // made when the test runs, inside the test's home
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class V4l2NodePathTest : public testing::TestWithParam<PathCase> {};

TEST_P(V4l2NodePathTest, OnlyVideoDeviceNodesAreTaken)
{
    const std::string path = GetParam().makePath();
    // Every case, including a real character device, must be refused with nullptr.
    EXPECT_EQ(OpenV4l2Node(path), nullptr) << path;
}

std::string RegularFile()
{
    // Named like a video node, but it is a regular file holding text.
    const std::string path = MakeTempFolder("v4l2-path") + "/video0";
    std::ofstream(path) << "not a camera";
    return path;
}

std::string Fifo()
{
    // Opening a FIFO for reading could wait for a writer: it must never be opened.
    const std::string path = MakeTempFolder("v4l2-fifo") + "/video0";
    // A failed mkfifo fails the case, but the path is still returned.
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    return path;
}

// EmbeddedZero's 11-character string keeps a zero byte right after /dev/null, so a path cut at
// that zero would name /dev/null.
INSTANTIATE_TEST_SUITE_P(
    Cases, V4l2NodePathTest,
    testing::Values(PathCase{"Empty", [] { return std::string(); }},
                    PathCase{"Missing", [] { return std::string("/dev/fake-video00"); }},
                    PathCase{"Folder", [] { return std::string("/dev"); }}, PathCase{"RegularFile", RegularFile},
                    PathCase{"Fifo", Fifo},
                    // A character device, but not a camera: never sent camera requests.
                    PathCase{"OtherCharacterDevice", [] { return std::string("/dev/null"); }},
                    PathCase{"EmbeddedZero", [] { return std::string("/dev/null\0/x", 11); }}),
    CaseName());

} // namespace

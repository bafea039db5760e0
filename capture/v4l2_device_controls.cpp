#include "capture/v4l2_device_controls.h"

#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A menu is read entry by entry from its minimum to its maximum index; a
// driver reporting a huge range would keep us asking for ever.
constexpr long long kMaxMenuEntries = 256;

class CV4l2Node final : public IV4l2Node {
public:
    explicit CV4l2Node(int fd) : fd_(fd) {}
    ~CV4l2Node() override { ::close(fd_); }
    CV4l2Node(const CV4l2Node&) = delete;
    CV4l2Node& operator=(const CV4l2Node&) = delete;

    int Ioctl(unsigned long request, void* argument) override
    {
        int result;
        do {
            result = ::ioctl(fd_, request, argument);
        } while (result == -1 && errno == EINTR);
        return result == -1 ? errno : 0;
    }

private:
    const int fd_;
};

// A name field of the driver's, which a name filling it leaves without a terminating zero.
std::string FixedText(const __u8* text, std::size_t size)
{
    const char* chars = reinterpret_cast<const char*>(text);
    return std::string(chars, strnlen(chars, size));
}

bool IsVideoCaptureNode(IV4l2Node& node)
{
    v4l2_capability capability = {};
    if (node.Ioctl(VIDIOC_QUERYCAP, &capability) != 0)
        return false;
    const __u32 caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps
                                                                        : capability.capabilities;
    return (caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE)) != 0;
}

} // namespace

std::unique_ptr<IV4l2Node> OpenV4l2Node(const std::string& path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return nullptr;
    // Refuse anything but a character device before opening it (opening a
    // FIFO or a file has effects of its own), and check again on the open
    // descriptor, in case the path was replaced in between.
    struct stat before = {};
    if (::stat(path.c_str(), &before) != 0 || !S_ISCHR(before.st_mode))
        return nullptr;
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0 || !S_ISCHR(opened.st_mode) || opened.st_rdev != before.st_rdev) {
        ::close(fd);
        return nullptr;
    }
    auto node = std::make_unique<CV4l2Node>(fd);
    // Control requests mean something else to other drivers: only a camera is asked.
    if (!IsVideoCaptureNode(*node))
        return nullptr;
    return node;
}

CV4l2DeviceControls::CV4l2DeviceControls(std::unique_ptr<IV4l2Node> node, std::string sourceName)
    : node_(std::move(node)), sourceName_(std::move(sourceName))
{
}

std::vector<DeviceControl> CV4l2DeviceControls::ReadControls()
{
    std::vector<DeviceControl> controls;
    if (!node_)
        return controls;

    v4l2_queryctrl query = {};
    query.id = V4L2_CTRL_FLAG_NEXT_CTRL;
    std::uint32_t previous = 0;
    while (node_->Ioctl(VIDIOC_QUERYCTRL, &query) == 0) {
        const std::uint32_t id = query.id & ~(V4L2_CTRL_FLAG_NEXT_CTRL | V4L2_CTRL_FLAG_NEXT_COMPOUND);
        // Each answer must lie past the one before, or a faulty driver could
        // hand us the same control for ever.
        if (id <= previous)
            break;
        previous = id;

        DeviceControl control;
        control.id = id;
        control.name = FixedText(query.name, sizeof query.name);
        control.minimum = query.minimum;
        control.maximum = query.maximum;
        control.step = query.step > 0 ? static_cast<int>(query.step) : 1;
        control.defaultValue = query.default_value;
        control.value = query.default_value;
        control.locked = (query.flags & (V4L2_CTRL_FLAG_READ_ONLY | V4L2_CTRL_FLAG_INACTIVE |
                                         V4L2_CTRL_FLAG_GRABBED)) != 0;

        bool listed = (query.flags & V4L2_CTRL_FLAG_DISABLED) == 0;
        bool hasValue = true;
        switch (query.type) {
        case V4L2_CTRL_TYPE_CTRL_CLASS:
            control.kind = DeviceControl::Kind::Group;
            hasValue = false;
            break;
        case V4L2_CTRL_TYPE_INTEGER:
            control.kind = DeviceControl::Kind::Integer;
            listed = listed && control.maximum >= control.minimum;
            break;
        case V4L2_CTRL_TYPE_BOOLEAN:
            control.kind = DeviceControl::Kind::Boolean;
            break;
        case V4L2_CTRL_TYPE_BUTTON:
            control.kind = DeviceControl::Kind::Button;
            hasValue = false;
            break;
        case V4L2_CTRL_TYPE_MENU:
        case V4L2_CTRL_TYPE_INTEGER_MENU: {
            control.kind = DeviceControl::Kind::Menu;
            if (!listed)
                break;
            const long long last =
                std::min<long long>(query.maximum, static_cast<long long>(query.minimum) + kMaxMenuEntries - 1);
            for (long long index = query.minimum; index <= last; ++index) {
                if (index < 0)
                    continue;
                v4l2_querymenu entry = {};
                entry.id = id;
                entry.index = static_cast<__u32>(index);
                // Drivers leave holes in their menus: such entries fail and are skipped.
                if (node_->Ioctl(VIDIOC_QUERYMENU, &entry) != 0)
                    continue;
                const std::string text = query.type == V4L2_CTRL_TYPE_MENU ? FixedText(entry.name, sizeof entry.name)
                                                                           : std::to_string(entry.value);
                control.menuItems.emplace_back(static_cast<int>(index), text);
            }
            listed = !control.menuItems.empty();
            break;
        }
        default:
            listed = false; // 64-bit, string, bitmask and compound controls are not offered
            break;
        }

        if (listed && hasValue && (query.flags & V4L2_CTRL_FLAG_WRITE_ONLY) == 0) {
            v4l2_control current = {};
            current.id = id;
            if (node_->Ioctl(VIDIOC_G_CTRL, &current) == 0)
                control.value = current.value;
        }
        if (listed)
            controls.push_back(std::move(control));

        query = v4l2_queryctrl{};
        query.id = id | V4L2_CTRL_FLAG_NEXT_CTRL;
    }
    DropEmptyGroups(controls);
    return controls;
}

bool CV4l2DeviceControls::SetValue(std::uint32_t id, int value)
{
    if (!node_)
        return false;
    v4l2_control control = {};
    control.id = id;
    control.value = value;
    return node_->Ioctl(VIDIOC_S_CTRL, &control) == 0;
}

// A V4L2 camera's controls, read from and set on its device node while the
// camera streams (the node may be opened a second time for that).
#pragma once

#include "capture/device_controls.h"

#include <memory>
#include <string>

// The ioctl side of an open device node; tests put a scripted node in its place.
class IV4l2Node {
public:
    virtual ~IV4l2Node() = default;
    // Runs one ioctl on the node: 0, or the errno value of the failure.
    virtual int Ioctl(unsigned long request, void* argument) = 0;
};

// Opens the device node at `path` for its controls, or gives nothing. The
// path comes from outside the program (the device list), so it is only
// opened directly (open(2), read-write, non-blocking, never through a shell),
// and only a character device that answers as a V4L2 video device is taken.
std::unique_ptr<IV4l2Node> OpenV4l2Node(const std::string& path);

class CV4l2DeviceControls final : public IDeviceControls {
public:
    CV4l2DeviceControls(std::unique_ptr<IV4l2Node> node, std::string sourceName);

    std::string SourceName() const override { return sourceName_; }
    // Walks the node's controls with VIDIOC_QUERYCTRL and V4L2_CTRL_FLAG_NEXT_CTRL:
    // control classes become group headings, integers, booleans, menus
    // (entries from VIDIOC_QUERYMENU) and buttons are listed, disabled controls
    // and other types are not; values come from VIDIOC_G_CTRL.
    std::vector<DeviceControl> ReadControls() override;
    // VIDIOC_S_CTRL.
    bool SetValue(std::uint32_t id, int value) override;

private:
    std::unique_ptr<IV4l2Node> node_;
    std::string sourceName_;
};

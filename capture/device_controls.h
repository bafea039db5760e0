// The settings a running camera offers about itself (brightness, contrast,
// exposure, ...), whatever stands behind them: the V4L2 controls of its device
// node, or GStreamer's colour balance of its source element. The camera's
// settings window shows a list of these and changes them live.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct DeviceControl {
    enum class Kind {
        Group,   // a heading for the controls that follow it (no value)
        Integer, // a value from minimum to maximum in steps of step
        Boolean, // 0 or 1
        Menu,    // one of menuItems, by its value
        Button,  // an action: setting any value performs it
    };

    std::uint32_t id = 0;
    Kind kind = Kind::Integer;
    std::string name;
    int minimum = 0;
    int maximum = 0;
    int step = 1;
    int defaultValue = 0;
    // The value when the list was read (the default when it cannot be read).
    int value = 0;
    // Shown but cannot be changed now: read-only, or inactive because another
    // setting rules it (manual exposure while exposure is automatic).
    bool locked = false;
    // Menu entries: value and its text, in the device's order.
    std::vector<std::pair<int, std::string>> menuItems;
};

class IDeviceControls {
public:
    virtual ~IDeviceControls() = default;

    // Name of the camera's element in the capture chain, for the window's caption.
    virtual std::string SourceName() const = 0;

    // Every control the device offers now, in its own order, each group
    // heading before its controls, with current values. Controls the device
    // reports as disabled and groups left empty are not listed.
    virtual std::vector<DeviceControl> ReadControls() = 0;

    // Sets one control on the running device. False when the device refused
    // (its value is then whatever the device kept: read the list again).
    virtual bool SetValue(std::uint32_t id, int value) = 0;
};

// True when the list holds something the user can change or press.
bool HasUsableControls(const std::vector<DeviceControl>& controls);

// Group headings directly followed by another heading or by the end of the
// list are left out.
void DropEmptyGroups(std::vector<DeviceControl>& controls);

/*
 * Tests whether a control list holds anything besides headings, and removes headings that have no
 * controls under them.
 */
#include "capture/device_controls.h"

bool HasUsableControls(const std::vector<DeviceControl>& controls)
{
    for (const DeviceControl& control : controls)
        if (control.kind != DeviceControl::Kind::Group)
            return true;
    return false;
}

void DropEmptyGroups(std::vector<DeviceControl>& controls)
{
    std::vector<DeviceControl> kept;
    kept.reserve(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const bool group = controls[i].kind == DeviceControl::Kind::Group;
        // Only the entry directly after a heading counts. In the list Group A, Group B,
        // Brightness, A is dropped and B is kept. A heading at the end is always dropped.
        const bool nextIsControl = i + 1 < controls.size() && controls[i + 1].kind != DeviceControl::Kind::Group;
        if (!group || nextIsControl)
            kept.push_back(std::move(controls[i]));
    }
    controls = std::move(kept);
}

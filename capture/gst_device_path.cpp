/*
 * Reads the device's properties and returns the first of the listed path keys it holds, or an
 * empty string when the device, its properties or every key is missing.
 */
#include "capture/gst_device_path.h"

namespace {

// Tried in this order; the first key present wins.
constexpr const char* kDevicePathKeys[] = {"device.path", "api.v4l2.path"};

} // namespace

std::string GstDevicePath(GstDevice* device)
{
    std::string path;
    GstStructure* properties = device ? gst_device_get_properties(device) : nullptr;
    if (!properties)
        return path;
    for (const char* key : kDevicePathKeys) {
        if (const char* value = gst_structure_get_string(properties, key)) {
            path = value;
            break;
        }
    }
    gst_structure_free(properties);
    return path;
}

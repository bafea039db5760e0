/*
 * Picks the desktop's microphone from GStreamer's audio sources. A device that reports itself as
 * the default is taken at once; otherwise the first one that is not an output's monitor is kept.
 * The chosen device makes the source element before the device list and the monitor are released.
 */
#include "recording/microphone.h"

#include <cstring>

namespace {

// True only when the device's properties name its class "monitor"; a device with no properties or
// no class counts as a real input.
bool IsOutputMonitor(GstDevice* device)
{
    GstStructure* properties = gst_device_get_properties(device);
    if (!properties)
        return false;
    const gchar* kind = gst_structure_get_string(properties, "device.class");
    const bool monitor = kind && std::strcmp(kind, "monitor") == 0;
    gst_structure_free(properties);
    return monitor;
}

bool IsDefault(GstDevice* device)
{
    GstStructure* properties = gst_device_get_properties(device);
    if (!properties)
        return false;
    gboolean isDefault = FALSE;
    const bool known = gst_structure_get_boolean(properties, "is-default", &isDefault);
    gst_structure_free(properties);
    return known && isDefault;
}

} // namespace

GstElement* MakeMicrophoneSource()
{
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Audio/Source", nullptr);
    GList* devices = gst_device_monitor_get_devices(monitor);
    GstDevice* chosen = nullptr;
    for (GList* item = devices; item; item = item->next) {
        GstDevice* device = GST_DEVICE(item->data);
        if (IsOutputMonitor(device))
            continue;
        if (!chosen || IsDefault(device))
            chosen = device;
        if (IsDefault(device))
            break;
    }
    GstElement* source = chosen ? gst_device_create_element(chosen, nullptr) : nullptr;
    g_list_free_full(devices, gst_object_unref);
    gst_object_unref(monitor);
    return source;
}

#include "capture/gst_capture_framework.h"

#include "capture/device_order.h"
#include "capture/capture_trace.h"
#include "capture/gst_capture_device.h"
#include "capture/gst_device_path.h"

#include <gst/gst.h>

#include <mutex>

#define GST_CAT_DEFAULT morfello_capture_debug

namespace {

// The device class every camera provider lists its cameras under.
constexpr const char* kVideoSourceClass = "Video/Source";

// The name as the rest of the program takes it: UTF-8 text. A driver may
// report other bytes; each byte that is not UTF-8 becomes U+FFFD, so the
// name still shows (a name the toolkit cannot convert would show as nothing).
std::string DisplayName(GstDevice* device)
{
    gchar* name = gst_device_get_display_name(device);
    gchar* valid = name ? g_utf8_make_valid(name, -1) : nullptr;
    std::string text = valid ? valid : "";
    g_free(valid);
    g_free(name);
    return text;
}

// A device as the trace names it: its name and its device node.
std::string DeviceText(GstDevice* device)
{
    const std::string path = GstDevicePath(device);
    return "'" + DisplayName(device) + "' (" + (path.empty() ? std::string("no device path") : "device " + path) +
           ")";
}

// The device a device-monitor message is about, for the trace.
void TraceDeviceChange(GstMessage* message)
{
    GstDevice* device = nullptr;
    const char* what = "changed";
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_DEVICE_ADDED:
        gst_message_parse_device_added(message, &device);
        what = "plugged in";
        break;
    case GST_MESSAGE_DEVICE_REMOVED:
        gst_message_parse_device_removed(message, &device);
        what = "unplugged";
        break;
    default: {
        GstDevice* before = nullptr;
        gst_message_parse_device_changed(message, &device, &before);
        if (before)
            gst_object_unref(before);
        break;
    }
    }
    if (!device)
        return;
    GST_INFO("Camera %s: %s", what, DeviceText(device).c_str());
    gst_object_unref(device);
}

class CGstCaptureFramework final : public ICaptureFramework {
public:
    ~CGstCaptureFramework() override
    {
        Release();
        if (monitor_) {
            if (monitoring_)
                gst_device_monitor_stop(monitor_);
            gst_object_unref(monitor_);
        }
    }

    bool ListDevices(std::vector<std::string>& names) override
    {
        names.clear();
        if (!InitCaptureFramework() || !StartMonitor())
            return false;
        GList* found = gst_device_monitor_get_devices(monitor_);

        std::vector<GstDevice*> devices;
        std::vector<ListedDevice> keys;
        for (GList* item = found; item; item = item->next) {
            GstDevice* device = GST_DEVICE(item->data);
            devices.push_back(device);
            keys.push_back(ListedDevice{GstDevicePath(device), DisplayName(device)});
        }
        Release();
        for (std::size_t index : StableDeviceOrder(keys)) {
            devices_.push_back(GST_DEVICE(gst_object_ref(devices[index])));
            keys_.push_back(keys[index].path + "\n" + keys[index].name);
            names.push_back(keys[index].name);
        }
        g_list_free_full(found, gst_object_unref);
        listed_ = true;
        GST_INFO("%u camera(s) listed", static_cast<guint>(devices_.size()));
        for (std::size_t row = 0; row < devices_.size(); ++row)
            GST_INFO("Camera %u: %s", static_cast<guint>(row), DeviceText(devices_[row]).c_str());
        return true;
    }

    std::string DeviceKey(int position) const override
    {
        if (position < 0 || static_cast<std::size_t>(position) >= keys_.size())
            return std::string();
        return keys_[static_cast<std::size_t>(position)];
    }

    bool PollDeviceChanges() override
    {
        if (!monitoring_)
            return false;
        GstBus* bus = gst_device_monitor_get_bus(monitor_);
        bool changed = false;
        while (GstMessage* message = gst_bus_pop_filtered(
                   bus, GstMessageType(GST_MESSAGE_DEVICE_ADDED | GST_MESSAGE_DEVICE_REMOVED | GST_MESSAGE_DEVICE_CHANGED))) {
            changed = true;
            TraceDeviceChange(message);
            gst_message_unref(message);
        }
        gst_object_unref(bus);
        return changed;
    }

    bool BindDevice(int position, std::unique_ptr<ICaptureDevice>& device) override
    {
        if (!listed_) {
            std::vector<std::string> names;
            if (!ListDevices(names))
                return false;
        }
        if (position >= 0 && static_cast<std::size_t>(position) < devices_.size()) {
            GST_INFO("Camera chosen: %s", DeviceText(devices_[position]).c_str());
            device = std::make_unique<CGstCaptureDevice>(devices_[position]);
        } else {
            GST_WARNING("No camera at position %d of %u", position, static_cast<guint>(devices_.size()));
        }
        return true;
    }

private:
    // The monitor keeps running from the first listing on, so that cameras
    // coming and going are heard of; where no provider can watch, listings
    // probe afresh instead.
    bool StartMonitor()
    {
        if (monitor_)
            return true;
        monitor_ = gst_device_monitor_new();
        if (gst_device_monitor_add_filter(monitor_, kVideoSourceClass, nullptr) == 0) {
            GST_WARNING("No GStreamer device provider lists cameras (%s)", kVideoSourceClass);
            gst_object_unref(monitor_); // no provider lists cameras at all
            monitor_ = nullptr;
            return false;
        }
        monitoring_ = gst_device_monitor_start(monitor_) != FALSE;
        if (!monitoring_)
            GST_INFO("The device monitor cannot watch for cameras coming and going; each listing probes afresh");
        if (monitoring_) {
            // What the start itself announced is the first listing, not a change.
            GstBus* bus = gst_device_monitor_get_bus(monitor_);
            gst_bus_set_flushing(bus, TRUE);
            gst_bus_set_flushing(bus, FALSE);
            gst_object_unref(bus);
        }
        return true;
    }

    void Release()
    {
        for (GstDevice* device : devices_)
            gst_object_unref(device);
        devices_.clear();
        keys_.clear();
    }

    // References to the listed devices, in listing order: binding by
    // position opens exactly the device that was listed there.
    std::vector<GstDevice*> devices_;
    std::vector<std::string> keys_;
    bool listed_ = false;
    GstDeviceMonitor* monitor_ = nullptr;
    bool monitoring_ = false;
};

} // namespace

bool InitCaptureFramework()
{
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        started = gst_init_check(nullptr, nullptr, nullptr) != FALSE;
        if (!started)
            return;
        InitCaptureTrace();
        gchar* version = gst_version_string();
        GST_INFO("%s started", version);
        g_free(version);
    });
    return started;
}

std::unique_ptr<ICaptureFramework> CreateGstCaptureFramework()
{
    InitCaptureFramework();
    return std::make_unique<CGstCaptureFramework>();
}

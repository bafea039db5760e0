#include "capture/gst_capture_framework.h"

#include "capture/device_order.h"
#include "capture/gst_capture_device.h"
#include "capture/gst_device_path.h"

#include <gst/gst.h>

#include <mutex>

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

class CGstCaptureFramework final : public ICaptureFramework {
public:
    ~CGstCaptureFramework() override { Release(); }

    bool ListDevices(std::vector<std::string>& names) override
    {
        names.clear();
        if (!InitCaptureFramework())
            return false;
        GstDeviceMonitor* monitor = gst_device_monitor_new();
        if (gst_device_monitor_add_filter(monitor, kVideoSourceClass, nullptr) == 0) {
            gst_object_unref(monitor); // no provider lists cameras at all
            return false;
        }
        GList* found = gst_device_monitor_get_devices(monitor);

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
            names.push_back(keys[index].name);
        }
        g_list_free_full(found, gst_object_unref);
        gst_object_unref(monitor);
        listed_ = true;
        return true;
    }

    bool BindDevice(int position, std::unique_ptr<ICaptureDevice>& device) override
    {
        if (!listed_) {
            std::vector<std::string> names;
            if (!ListDevices(names))
                return false;
        }
        if (position >= 0 && static_cast<std::size_t>(position) < devices_.size())
            device = std::make_unique<CGstCaptureDevice>(devices_[position]);
        return true;
    }

private:
    void Release()
    {
        for (GstDevice* device : devices_)
            gst_object_unref(device);
        devices_.clear();
    }

    // References to the listed devices, in listing order: binding by
    // position opens exactly the device that was listed there.
    std::vector<GstDevice*> devices_;
    bool listed_ = false;
};

} // namespace

bool InitCaptureFramework()
{
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] { started = gst_init_check(nullptr, nullptr, nullptr) != FALSE; });
    return started;
}

std::unique_ptr<ICaptureFramework> CreateGstCaptureFramework()
{
    InitCaptureFramework();
    return std::make_unique<CGstCaptureFramework>();
}

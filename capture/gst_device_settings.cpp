// Where a GStreamer camera's own settings come from.
#include "capture/color_balance_controls.h"
#include "capture/gst_capture_device.h"
#include "capture/gst_device_path.h"
#include "capture/v4l2_device_controls.h"

std::unique_ptr<IDeviceControls> CGstCaptureDevice::OpenControls()
{
    if (!source_)
        return nullptr;
    gchar* name = gst_object_get_name(GST_OBJECT(source_));
    const std::string sourceName = name ? name : "";
    g_free(name);

    // A V4L2 camera (through the V4L2 or the PipeWire provider) is asked
    // directly: its node offers every control, not only the colour ones.
    if (std::unique_ptr<IV4l2Node> node = OpenV4l2Node(GstDevicePath(device_))) {
        auto controls = std::make_unique<CV4l2DeviceControls>(std::move(node), sourceName);
        if (HasUsableControls(controls->ReadControls()))
            return controls;
    }
    return OpenColorBalanceControls(source_);
}

// The settings GStreamer's colour-balance interface offers for a camera's
// source element (brightness, contrast, hue, saturation, ...), for cameras
// whose device node cannot be asked directly. The interface answers from the
// READY state on.
#pragma once

#include "capture/device_controls.h"

#include <gst/gst.h>

#include <memory>

// The colour balance of `source` or of the first element inside it that has
// one; nothing when there is none or it has no channels. Keeps its own
// reference to the element.
std::unique_ptr<IDeviceControls> OpenColorBalanceControls(GstElement* source);

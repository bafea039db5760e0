// The device node behind a GStreamer device ("/dev/video0"), as its provider
// reports it: the V4L2 provider as "device.path", the PipeWire provider as
// "api.v4l2.path". Empty when the provider names none.
#pragma once

#include <gst/gst.h>

#include <string>

std::string GstDevicePath(GstDevice* device);

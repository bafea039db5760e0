// The capture framework on GStreamer: devices from the device monitor
// ("Video/Source"), each bound device's chain built as
//   camera source ! capsfilter ! [jpegdec] ! videoconvert ! appsink
// with the frame sink behind the appsink.
#pragma once

#include "capture/capture_framework.h"

#include <memory>

// Starts GStreamer for the process (once; later calls return the first
// answer). False when it cannot be started; the camera then stays off.
bool InitCaptureFramework();

// The program's capture framework. Starts GStreamer when needed.
std::unique_ptr<ICaptureFramework> CreateGstCaptureFramework();

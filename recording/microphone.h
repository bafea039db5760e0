// The desktop's default microphone, found through GStreamer's device
// monitor ("Audio/Source"): the device marked as the default, else the first
// one that is not the monitor of an output.
#pragma once

#include <gst/gst.h>

// A new source element for it (floating reference), or null when there is no
// microphone. GStreamer must be initialised.
GstElement* MakeMicrophoneSource();

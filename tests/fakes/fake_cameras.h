// Fake cameras through the real GStreamer path.
//
// UseFakeCameraPlugins() must run before GStreamer starts in the process: it
// lets GStreamer load only a few system plugins (sources, converters, JPEG
// and PNG codecs, the app sink) plus the fake camera plugin, with a registry
// of its own in a temporary folder, so no real camera or device provider
// (V4L2, PipeWire, ...) is seen. SetFakeCameras() then describes the cameras
// the next device listing finds (see fake_camera_provider.c for the syntax).
#pragma once

#include <string>

void UseFakeCameraPlugins();

// While a device monitor runs, cameras that left the description are
// unplugged (their streams post a "device gone" error and stop) and new ones
// are plugged in.
void SetFakeCameras(const std::string& description);

// Fake camera elements made and not yet released, in the whole process.
int LiveFakeCameraElements();

// The frame rate a fake camera streams at (frames a second), or 0 when none does.
int StreamingFakeCameraRate();

// Every fake camera streaming now fails mid-stream, as a camera that breaks
// down does: one stream error, no more frames, the camera still listed.
// For tests that need the failure after something else (error-after=N
// counts frames, which a busy machine may send before the test is ready).
void FailFakeCameraStreams();

// Pictures every fake camera has sent into its chain so far, in the whole process.
int FakeCameraFramesSent();

// tests/data/portrait.png, for cameras that show a real picture.
std::string PortraitPicturePath();

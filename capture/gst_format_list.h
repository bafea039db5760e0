// Translation between GStreamer caps and the camera subsystem's formats.
#pragma once

#include "capture/video_format.h"

#include <gst/gst.h>

#include <string>
#include <vector>

// The formats a device's caps offer, in the caps' own order, without
// duplicates: one entry per raw format name or MJPEG and size. Fixed sizes
// and lists of sizes are taken as they are; from a size range only the
// standard 4:3 sizes (320x240, 640x480, 800x600, 960x720) that fit it are
// offered. Other media (Bayer, H.264, ...) are left out. Each format carries
// the most wanted of the rates it is offered at (FrameRateRank).
std::vector<VideoFormat> FormatsFromCaps(const GstCaps* caps);

// Caps that select exactly this format (and its rate, if known) at the source. Caller unrefs.
GstCaps* CapsForFormat(const VideoFormat& format);

// Caps of whatever the source delivers `width` pixels wide, raw or MJPEG. Caller unrefs.
GstCaps* RawCapsOfWidth(int width);
GstCaps* MjpegCapsOfWidth(int width);

// The format (subtype, width, height) that caps describe; false when they do
// not describe one fixed raw video format.
bool VideoFormatFromCaps(const GstCaps* caps, VideoFormat& format);

// Caps as the trace tells them: "320x240 YUY2 at 30/1 frames a second" (the
// first structure; MJPEG cameras as "MJPG"; what the caps leave open is said
// to be open).
std::string DescribeCaps(const GstCaps* caps);

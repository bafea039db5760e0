// Numbers and texts of the camera subsystem, in one place.
#pragma once

#include <cstddef>

namespace CaptureConst {

// The shared frame buffer: room for 1024 x 1024 pixels of 3 bytes.
constexpr std::size_t kFrameBufferBytes = 3145728;

// The two standard capture sizes: normal and high quality.
constexpr int kSmallWidth = 320;
constexpr int kSmallHeight = 240;
constexpr int kLargeWidth = 640;
constexpr int kLargeHeight = 480;

// Format negotiation also settles for these wider formats when nothing else fits.
constexpr int kWiderWidth1 = 800;
constexpr int kWiderWidth2 = 960;

// A device whose name contains this (case-sensitive) is not listed: it is the
// label the v4l2loopback driver gives a loopback device nobody configured, which
// shows nothing (or cannot even be opened) until some other program feeds it.
constexpr const char* kSkippedDeviceName = "Dummy video device";

// Device names are kept to this many bytes (terminator included); longer ones
// are cut at a character boundary.
constexpr std::size_t kDeviceNameBufferBytes = 2048;

// Subtype names of the format list: raw formats carry their GStreamer format
// name; compressed cameras are "MJPG".
constexpr const char* kSubtypeMjpeg = "MJPG";
// The only subtype the frame sink accepts: 24-bit, bytes blue, green, red.
constexpr const char* kSubtypeRgb24 = "BGR";
// The YUV formats preferred by the first two negotiation passes.
constexpr const char* kYuvSubtypes[] = {"I420", "YUY2", "IYUV", "UYVY"};

// Results of NegotiateFormat.
constexpr int kNegotiateOk = 0;
constexpr int kNegotiateNoGraph = -1;
constexpr int kNegotiateNoFormatList = -2;
constexpr int kNegotiateNoMatch = -3;

// Results of RestartSelected.
constexpr int kRestartOk = 0;
constexpr int kRestartWidthNotDelivered = -1;
constexpr int kRestartViewCannotTakeWidth = -2;

// Messages (shown with the exclamation icon).
constexpr const char* kMsgNotSupported640 = "Sorry, this camera is not supported! 640x480";
constexpr const char* kMsgNotSupportedDrivers =
    "Sorry, this camera is not supported! Try installing the latest webcam drivers";
constexpr const char* kMsgNoMatchingFormat = "Failed to find appropriate video format!";
constexpr const char* kMsgNoFormatList = "Error finding video format!";
constexpr const char* kMsgNoGraph = "No filter graph!";

} // namespace CaptureConst

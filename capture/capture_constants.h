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

// Frame rates: the camera is asked for the highest rate it offers up to this
// (the view draws 25 pictures a second; more only costs conversion work); a
// camera with only faster rates runs at its slowest, and the chain drops
// its pictures down to this before they are decoded or converted.
constexpr int kWantedRate = 30;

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
constexpr const char* kSubtypeBgr = "BGR";
// The YUV formats preferred by the first two negotiation passes.
constexpr const char* kYuvSubtypes[] = {"I420", "YUY2", "IYUV", "UYVY"};

// Messages (shown with the exclamation icon).
constexpr const char* kMsgNotSupported640 = "Sorry, this camera is not supported! 640x480";
constexpr const char* kMsgNotSupportedDrivers =
    "Sorry, this camera is not supported! Try installing the latest webcam drivers";
constexpr const char* kMsgNoMatchingFormat = "Failed to find appropriate video format!";
constexpr const char* kMsgNoFormatList = "Error finding video format!";
constexpr const char* kMsgNoChain = "No filter graph!";

// A camera that cannot start, or stops, is named with the reason: these
// follow its name (and, when it could not start, a blank line after the
// not-supported message above).
constexpr const char* kWhyBusy = " is used by another program.";
constexpr const char* kWhyUnplugged = " was unplugged.";
constexpr const char* kWhyRefusedFormat = " refused the picture format it was asked for.";
constexpr const char* kWhyStopped = " stopped sending pictures.";
// A camera started while the chosen one is away is named, then this, then
// (when the chosen camera's name is known) the rest: "Cam A is used instead
// until Cam B is back."
constexpr const char* kStandInUsed = " is used instead";
constexpr const char* kStandInUntil = " until ";
constexpr const char* kStandInBack = " is back.";
// A camera counts as open once its first picture came, or not after this long.
constexpr int kFirstFrameTimeoutMs = 5000;

// The camera code's GStreamer debug category (capture_trace.h).
constexpr const char* kTraceCategory = "morfello-capture";
constexpr const char* kTraceDescription = "Morfello's cameras: choice, format, failures";

// --- Camera Options dialog ---
constexpr const char* kOptionsCaption = "Camera Options";
// Client size in pixels, whatever the template said.
constexpr int kOptionsWidth = 500;
constexpr int kOptionsHeight = 300;
constexpr const char* kBrowseTitle = "Please select a destination folder for the converted file";

// Height of one line of controls (the folder box, the closed camera list), in dialog units.
constexpr int kDialogLineUnits = 13;

// Control ids.
constexpr int kIdFolderLabel = 1028;
constexpr int kIdFolderEdit = 1008;
constexpr int kIdBrowse = 1009;
constexpr int kIdCameraLabel = 1029;
constexpr int kIdCameraList = 1005;
constexpr int kIdConfigure = 1006;
constexpr int kIdOptionsOk = 1026;
constexpr int kIdOptionsCancel = 1027;

constexpr const char* kFolderLabelText = "Path for saved pictures";
constexpr const char* kCameraLabelText = "Camera in use:";

// Where each control goes: its size in dialog units (the skinned buttons take
// their pictures' size instead) and its position in pixels.
struct OptionsControlPlace {
    int id;
    int widthUnits;
    int heightUnits;
    int x;
    int y;
};
constexpr OptionsControlPlace kOptionsPlaces[] = {
    {kIdFolderLabel, 84, 8, 20, 10},  {kIdFolderEdit, 305, 13, 20, 30},   {kIdBrowse, 38, 16, 20, 56},
    {kIdCameraLabel, 83, 8, 20, 110}, {kIdCameraList, 192, 71, 20, 130},  {kIdConfigure, 64, 15, 20, 156},
    {kIdOptionsOk, 50, 14, 160, 200}, {kIdOptionsCancel, 50, 14, 260, 200},
};

// --- The camera's own settings window ---
// Its caption is the camera element's name in the chain ("Capture Source")
// followed by this.
constexpr const char* kSettingsCaptionSuffix = " Properties";
// Taller lists scroll.
constexpr int kSettingsMaxListHeight = 460;
constexpr int kSettingsSliderWidth = 220;

} // namespace CaptureConst

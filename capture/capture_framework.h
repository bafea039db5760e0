// The capture framework as the camera subsystem uses it: a stable list of
// video capture devices, binding one by its position in that list, and for a
// bound device the chain from the camera to the program's frame sink. The
// program's implementation is GStreamer (gst_capture_framework.h); tests can
// also script a fake of it to drive the camera logic.
#pragma once

#include "capture/device_controls.h"
#include "capture/video_format.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One delivered frame: 24-bit BGR rows from the top of the picture to the
// bottom. stride is the distance from one row to the next (rows may be padded;
// a negative stride means the rows lie bottom-up in memory).
struct VideoSample {
    const std::uint8_t* topRow = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
};

// Why a camera stopped (or could not start) sending pictures.
enum class StreamFailure {
    None,
    Busy,          // another program uses it
    Unplugged,     // the device went away
    RefusedFormat, // it would not deliver the format it was set to
    Stopped,       // any other error, the end of its stream, or no picture in time
};

// The program's end of the chain (CFrameBufferSink).
class IFrameSink {
public:
    virtual ~IFrameSink() = default;

    // Asked for every format the chain proposes to deliver; the chain
    // delivers only accepted formats. May run on any thread.
    virtual bool AcceptFormat(const VideoFormat& format) = 0;

    // One frame of the accepted format, on the framework's streaming thread.
    // Must return quickly and never wait for the user-interface thread.
    virtual void WriteFrame(const VideoSample& sample) = 0;
};

// One bound camera and the chain from it to a sink.
class ICaptureDevice {
public:
    // Stops the chain first.
    virtual ~ICaptureDevice() = default;

    // Builds the chain from the camera to the sink so that the sink receives
    // 24-bit BGR frames exactly `width` pixels wide: decoders and colour
    // converters are inserted as needed, frames are never scaled. False when
    // the camera cannot deliver that width, cannot be opened, or the sink
    // refuses the width; Connect may then be tried again with another width.
    virtual bool Connect(IFrameSink& sink, int width) = 0;

    // For a camera none of whose formats has the wanted width: builds the
    // chain from `format` (one of GetFormats()'s), cutting its centred 4:3
    // part and scaling that to width x height, so that the sink receives
    // 24-bit BGR frames of exactly that size and pictures are never
    // stretched. SetFormat is not needed afterwards. False when it cannot.
    virtual bool ConnectScaled(IFrameSink& sink, const VideoFormat& format, int width, int height) = 0;

    // The camera's formats in the device's own, stable order, without
    // duplicates. False when the device has no format list.
    virtual bool GetFormats(std::vector<VideoFormat>& formats) = 0;

    // Makes one of GetFormats()'s formats the camera's output; the sink then
    // receives frames of that format's width and height.
    virtual bool SetFormat(const VideoFormat& format) = 0;

    // Starts delivering frames to the sink and waits until the first one has
    // come from the camera (or the camera failed, or the time ran out). True
    // when a frame came; otherwise Failure() says why.
    virtual bool Run() = 0;

    // Stops delivering. When it returns, the sink is not called any more.
    virtual void Stop() = 0;

    // The first error the chain reported while running (the camera vanished,
    // a broken stream), or empty. The last delivered frame stays in place.
    virtual std::string StreamError() const = 0;

    // What the first failure of the chain was, from opening on (None while
    // all is well). The end of the stream counts as Stopped.
    virtual StreamFailure Failure() const = 0;

    // The camera's own settings, changed live on the running device, for its
    // settings window; nothing when it offers none.
    virtual std::unique_ptr<IDeviceControls> OpenControls() { return nullptr; }
};

class ICaptureFramework {
public:
    virtual ~ICaptureFramework() = default;

    // Lists every video capture device, in the same order on every call while
    // the same devices are attached. Names are UTF-8 text. A device whose name
    // cannot be read gets an empty name but keeps its place. False when no
    // list can be obtained.
    virtual bool ListDevices(std::vector<std::string>& names) = 0;

    // Binds the device at `position` of the last listing (lists first when
    // there was none) into `device`; leaves `device` alone when there is no
    // device at that position. False when no list can be obtained.
    virtual bool BindDevice(int position, std::unique_ptr<ICaptureDevice>& device) = 0;

    // What tells the device at `position` of the last listing from every
    // other device attached, whatever its place in later listings (its
    // device node, its name); empty when the framework cannot tell.
    virtual std::string DeviceKey(int /*position*/) const { return std::string(); }

    // True when devices were attached or removed since the last call (or
    // since the first listing). Never waits.
    virtual bool PollDeviceChanges() { return false; }
};

// One GStreamer camera and the chain from it to the frame sink:
//   camera source ! capsfilter ! [videorate] ! [jpegdec] ! [videocrop ! videoscale] ! videoconvert ! appsink
// The capsfilter picks the camera's output (first only its width, later the
// exact format); the appsink takes 24-bit BGR of that width, never waits on
// the clock and keeps at most one frame, dropping older ones, and hands each
// frame to the sink on the streaming thread. The rate limiter is there only
// for a format faster than 30 frames a second: it drops pictures down to 30
// before anything is decoded or converted. The crop and scale elements are
// there only for a camera without a format of a standard width.
#pragma once

#include "base/bus_listener.h"
#include "capture/capture_framework.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

class CGstCaptureDevice final : public ICaptureDevice {
public:
    explicit CGstCaptureDevice(GstDevice* device); // keeps its own reference
    ~CGstCaptureDevice() override;

    CGstCaptureDevice(const CGstCaptureDevice&) = delete;
    CGstCaptureDevice& operator=(const CGstCaptureDevice&) = delete;

    bool Connect(IFrameSink& sink, int width) override;
    bool ConnectScaled(IFrameSink& sink, const VideoFormat& format, int width, int height) override;
    bool GetFormats(std::vector<VideoFormat>& formats) override;
    bool SetFormat(const VideoFormat& format) override;
    bool Run() override;
    void Stop() override;
    std::string StreamError() const override;
    StreamFailure Failure() const override;
    // The V4L2 controls of the camera's device node, or else the colour
    // balance of its source element (gst_device_settings.cpp).
    std::unique_ptr<IDeviceControls> OpenControls() override;

private:
    bool BuildPipeline();
    bool Open();
    bool LinkChain(const VideoFormat* format, bool scaled = false);
    bool UseRateLimiter(bool limited);
    bool UseDecoder(bool mjpeg);
    bool UseScaler(bool scaled);
    void UnlinkChain();
    void SetSinkWidth(int width, int height = 0);
    void SetSink(IFrameSink* sink);
    GstFlowReturn DeliverSample(GstAppSink* appsink);
    void OnBusMessage(GstMessage* message);
    void RecordError(GstMessage* message);
    void RecordFailure(StreamFailure failure, const std::string& text);

    static GstFlowReturn OnNewSample(GstAppSink* appsink, gpointer self);

    GstDevice* device_ = nullptr;
    GstElement* pipeline_ = nullptr;
    GstElement* source_ = nullptr;
    GstElement* sourceFilter_ = nullptr;
    GstElement* rateLimiter_ = nullptr; // only for a format faster than wanted
    GstElement* decoder_ = nullptr;     // only for MJPEG output
    GstElement* cropper_ = nullptr; // only for a scaled chain
    GstElement* scaler_ = nullptr;
    GstElement* converter_ = nullptr;
    GstElement* appsink_ = nullptr;
    bool opened_ = false;

    // Frames arrive on threads of GStreamer's pool, which get their work
    // through GLib's own locks (invisible to race checkers). Run() publishes
    // everything set up before it with a release on this and every delivery
    // starts with the matching acquire, so the hand-over is also ordered in
    // plain C++ terms.
    std::atomic<unsigned> runs_{0};

    // Taken for every delivery and when the sink changes: once Stop() has
    // cleared the sink no delivery can reach it.
    std::mutex deliveryMutex_;
    IFrameSink* sink_ = nullptr;
    GstCaps* deliveredCaps_ = nullptr; // caps of the last frame, and whether the sink took them
    bool deliveredCapsAccepted_ = false;
    GstVideoInfo deliveredInfo_;

    // The first frame from the camera, and the first failure, with what
    // Run() waits on.
    std::atomic<bool> frameCame_{false};
    mutable std::mutex errorMutex_;
    std::condition_variable firstFrameOrFailure_;
    std::string streamError_;
    StreamFailure failure_ = StreamFailure::None;

    // Errors and the end of the stream, from whichever thread posts them.
    CBusListener busListener_;
};

// A real CCamera on fake GStreamer cameras for the dialog tests, with the
// live picture's centre pixel at hand.
#pragma once

#include "capture/camera.h"
#include "capture/capture_constants.h"
#include "capture/gst_capture_framework.h"
#include "fakes/fake_camera_view.h"
#include "fakes/fake_cameras.h"
#include "fakes/message_recorder.h"
#include "fakes/recording_consumer.h"
#include "support/hang_guard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Colour channels in the order the frame stores them, blue first; -1 in each means no frame was
// seen.
struct Bgr {
    int blue = -1;
    int green = -1;
    int red = -1;
};

inline std::ostream& operator<<(std::ostream& out, const Bgr& pixel)
{
    return out << "(R" << pixel.red << " G" << pixel.green << " B" << pixel.blue << ")";
}

class LiveDialogCamera {
public:
    LiveDialogCamera() = default;
    ~LiveDialogCamera()
    {
        // The camera holds pointers to buffer, consumer and view, so capture is stopped and the
        // camera released before those members go; clearing the fake cameras leaves none listed
        // for the next test.
        if (camera)
            camera->StopCapture();
        camera.reset();
        SetFakeCameras("");
    }
    LiveDialogCamera(const LiveDialogCamera&) = delete;
    LiveDialogCamera& operator=(const LiveDialogCamera&) = delete;

    // Lists the cameras described (fake_camera_provider.c) and opens row `row`.
    CCamera& Open(const std::string& cameras, int row, bool highQuality = false)
    {
        SetFakeCameras(cameras);
        const int width = highQuality ? CaptureConst::kLargeWidth : CaptureConst::kSmallWidth;
        const int height = highQuality ? CaptureConst::kLargeHeight : CaptureConst::kSmallHeight;
        // The camera writes frames into buffer and hands them to consumer; a second Open replaces
        // the previous camera.
        camera = std::make_unique<CCamera>(CreateGstCaptureFramework(), &consumer, &view, buffer.data(),
                                           buffer.size(), width, height);
        camera->State().SetFramesAccepted(true);
        // With no camera listed, nothing is started and the camera is returned unopened.
        if (camera->EnumerateDevices() > 0)
            camera->RestartSelected(row, highQuality);
        return *camera;
    }

    // The centre pixel of the latest frame.
    Bgr Centre()
    {
        const int width = consumer.LastWidth();
        const int height = consumer.LastHeight();
        // Before any frame both sizes are 0, which gives the all -1 pixel.
        if (width <= 0 || height <= 0)
            return {};
        const std::vector<std::uint8_t> frame =
            consumer.ReadFrame(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
        // Three bytes a pixel, in the order blue, green, red; for 640 by 480 the centre is at (240
        // × 640 + 320) × 3 = 461760.
        const std::size_t at = (static_cast<std::size_t>(height / 2) * width + width / 2) * 3;
        return {frame[at], frame[at + 1], frame[at + 2]};
    }

    // Waits for a new frame whose centre satisfies `wanted` (at most the
    // hang guard, support/hang_guard.h); the last centre seen goes to `seen`.
    bool WaitForCentre(const std::function<bool(const Bgr&)>& wanted, Bgr& seen)
    {
        using namespace std::chrono;
        const auto end = steady_clock::now() + milliseconds(kLeastHangGuardMs);
        while (steady_clock::now() < end) {
            // Each pass waits up to 500 ms for one frame more than now; on a timeout the older
            // frame is checked again, and only the deadline ends the loop.
            consumer.WaitForFrames(consumer.Frames() + 1, milliseconds(500));
            seen = Centre();
            if (wanted(seen))
                return true;
        }
        return false;
    }

    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(CaptureConst::kFrameBufferBytes, 0);
    CRecordingConsumer consumer;
    CFakeCameraView view;
    // Catches the message boxes raised while the fixture lives.
    CMessageRecorder messages;
    std::unique_ptr<CCamera> camera;
};

inline bool IsMostlyRed(const Bgr& p) { return p.red > 200 && p.green < 60 && p.blue < 60; }
inline bool IsMostlyBlue(const Bgr& p) { return p.blue > 200 && p.green < 60 && p.red < 60; }
inline bool IsGrey(const Bgr& p)
{
    // The red check rejects the no-frame pixel of -1s, whose channels would otherwise match.
    return p.red >= 0 && std::abs(p.red - p.green) < 30 && std::abs(p.red - p.blue) < 30;
}

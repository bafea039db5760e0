// The camera's state shared by the user-interface thread and the capture
// streaming thread: the capture size, whether frames are accepted yet, and
// whether there is no camera. Owned by the camera (CCamera::State()); the
// frame sink reads it for every frame while the user-interface thread may
// change it, so every value is atomic.
#pragma once

#include <atomic>
#include <cstdint>

struct CaptureSize {
    int width;
    int height;
};

class CCaptureState {
public:
    CCaptureState(int width, int height) { SetCaptureSize(width, height); }
    CCaptureState(const CCaptureState&) = delete;
    CCaptureState& operator=(const CCaptureState&) = delete;

    // The width and height of camera frames in the frame buffer. Written by
    // the start-up and by the camera's restart sequences, read by the frame
    // sink. Width and height are stored together, so a reader never sees half
    // a change.
    CaptureSize GetCaptureSize() const
    {
        const std::uint64_t packed = size_.load();
        return {int(std::uint32_t(packed >> 32)), int(std::uint32_t(packed))};
    }
    void SetCaptureSize(int width, int height)
    {
        size_.store((std::uint64_t(std::uint32_t(width)) << 32) | std::uint32_t(height));
    }

    // Camera frames are dropped until this is set (shortly after the main
    // form's first layout); it then stays set for the rest of the run.
    bool FramesAccepted() const { return framesAccepted_.load(); }
    void SetFramesAccepted(bool accepted) { framesAccepted_.store(accepted); }

    // Set while no camera delivers pictures: the view draws the no-camera banner.
    bool NoCamera() const { return noCamera_.load(); }
    void SetNoCamera(bool noCamera) { noCamera_.store(noCamera); }

private:
    std::atomic<std::uint64_t> size_{0};
    std::atomic<bool> framesAccepted_{false};
    std::atomic<bool> noCamera_{false};
};

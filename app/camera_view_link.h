// Lets the camera pause, resize and resume the OpenGL view around its
// restarts, and hands the camera's frames on to the view.
//
// The start-up picture keeps its whole time: no camera frame reaches the view
// before its first set-up put the picture up (the view lets frames through
// for a moment while it makes its window), the view's freeze holds it
// afterwards, and a restart meanwhile (the start-up's fall-back to 320x240, a
// camera plugged in) neither ends that freeze nor wipes the picture from the
// video texture. A later freeze (a snapshot's) ends with a restart, so the
// picture moves again and the Photo button comes back.
#pragma once

#include "base/frame_consumer.h"
#include "capture/camera_view.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <mutex>

class CGLView;

class CGLViewCameraLink : public ICameraView, public IFrameConsumer {
public:
    explicit CGLViewCameraLink(CGLView& view) : view_(view) {}

    // The view's first set-up has just put the start-up picture up, for
    // `milliseconds`. Until this is called no frame reaches the view.
    void KeepStartUpPicture(int milliseconds);
    // The start-up picture is up and its time not over: it has begun, the
    // view has not taken a frame since, and the time has not run out.
    bool StartUpPictureShowing() const;

    // ICameraView
    void SuspendRendering() override;
    void ResumeRendering() override;
    void SetFrameSize(int width, int height) override;
    void RecreateVideoTexture() override;
    void GetFrameSize(int& width, int& height) const override;

    // IFrameConsumer (called on the capture streaming thread)
    std::mutex& FrameLock() override;
    void NewFrame(const std::uint8_t* pixels, int width, int height) override;

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::int64_t kNotBegun = std::numeric_limits<std::int64_t>::max();

    CGLView& view_;
    // When the start-up picture's time ends, in Clock ticks; kNotBegun before.
    std::atomic<std::int64_t> startUpPictureEnd_{kNotBegun};
    // A frame reached the view after the start-up picture's freeze (however
    // it ended): from then on every freeze is a later one.
    std::atomic<bool> startUpPictureOver_{false};
    // The last SetFrameSize kept the view's frame size.
    bool frameSizeKept_ = false;
};

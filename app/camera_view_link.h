// Between the camera and the OpenGL view: hands the camera's frames on to
// the view while the main window lets them through, and tells the main
// window when the camera pauses and resumes the view around its restarts
// (the view state machine, view_state_machine.h, decides what follows).
#pragma once

#include "base/frame_consumer.h"
#include "capture/camera_view.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

class CGLView;

class CGLViewCameraLink : public ICameraView, public IFrameConsumer {
public:
    // paused(true) when the camera suspends the view, paused(false) when it
    // resumes it.
    CGLViewCameraLink(CGLView& view, std::function<void(bool paused)> paused)
        : view_(view), paused_(std::move(paused))
    {
    }

    // Frames reach the view only while this is set (read on the capture
    // streaming thread).
    void PassFrames(bool on) { passFrames_.store(on); }
    // A restart at the same frame size keeps the video texture (it holds
    // the start-up picture).
    void KeepTexture(bool on) { keepTexture_ = on; }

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
    CGLView& view_;
    std::function<void(bool paused)> paused_;
    std::atomic<bool> passFrames_{false};
    bool keepTexture_ = false;
    // The last SetFrameSize kept the view's frame size.
    bool frameSizeKept_ = false;
};

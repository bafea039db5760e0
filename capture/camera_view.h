// What the camera needs of the OpenGL view while it rebuilds the capture
// chain: pausing and resuming rendering, and agreeing on the frame size.
#pragma once

class ICameraView {
public:
    virtual ~ICameraView() = default;

    // Suspends the view (it renders nothing and takes no frames) and stops its
    // render and unfreeze timers.
    virtual void SuspendRendering() = 0;

    // Ends the suspension and arms the render timer with its usual period.
    virtual void ResumeRendering() = 0;

    // The size of the frames the view will receive; it sizes its video
    // texture and buffers from it.
    virtual void SetFrameSize(int width, int height) = 0;

    // Recreates the video texture for the frame size. When the graphics
    // adapter cannot hold the texture for a large frame, the view falls back
    // to 320x240 by itself.
    virtual void RecreateVideoTexture() = 0;

    // The frame size the view actually uses.
    virtual void GetFrameSize(int& width, int& height) const = 0;
};

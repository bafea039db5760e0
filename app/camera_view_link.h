// Lets the camera pause, resize and resume the OpenGL view around its restarts.
#pragma once

#include "capture/camera_view.h"

class CGLView;

class CGLViewCameraLink : public ICameraView {
public:
    explicit CGLViewCameraLink(CGLView& view) : view_(view) {}

    void SuspendRendering() override;
    void ResumeRendering() override;
    void SetFrameSize(int width, int height) override;
    void RecreateVideoTexture() override;
    void GetFrameSize(int& width, int& height) const override;

private:
    CGLView& view_;
};

// A stand-in for the OpenGL view as the camera drives it. Like the real view
// it falls back to 320x240 when asked for frames wider than it can hold.
#pragma once

#include "capture/camera_view.h"

#include <string>
#include <vector>

class CFakeCameraView : public ICameraView {
public:
    // Widest frame the "graphics adapter" can take.
    int maxFrameWidth = 640;

    bool suspended = true;
    int frameWidth = 320;
    int frameHeight = 240;
    int resumes = 0;
    std::vector<std::string> log;

    void SuspendRendering() override
    {
        suspended = true;
        log.push_back("suspend");
    }
    void ResumeRendering() override
    {
        suspended = false;
        ++resumes;
        log.push_back("resume");
    }
    void SetFrameSize(int width, int height) override
    {
        frameWidth = width;
        frameHeight = height;
        log.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
    }
    void RecreateVideoTexture() override
    {
        if (frameWidth > maxFrameWidth) {
            frameWidth = 320;
            frameHeight = 240;
        }
        log.push_back("texture");
    }
    void GetFrameSize(int& width, int& height) const override
    {
        width = frameWidth;
        height = frameHeight;
    }
};

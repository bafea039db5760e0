#include "app/camera_view_link.h"

#include "render/gl_view.h"

void CGLViewCameraLink::SuspendRendering()
{
    if (paused_)
        paused_(true);
}

void CGLViewCameraLink::ResumeRendering()
{
    if (paused_)
        paused_(false);
}

void CGLViewCameraLink::SetFrameSize(int width, int height)
{
    frameSizeKept_ = view_.GetFrameSize() == wxSize(width, height);
    view_.SetFrameSize(width, height);
}

void CGLViewCameraLink::RecreateVideoTexture()
{
    // A new texture starts black: the one that holds the start-up picture
    // stays when the frame size did not change.
    if (frameSizeKept_ && keepTexture_)
        return;
    // Without a window yet (start-up), the texture is made by the first GL set-up.
    if (view_.MakeCurrent())
        view_.CreateVideoTexture(true);
}

void CGLViewCameraLink::GetFrameSize(int& width, int& height) const
{
    const wxSize size = view_.GetFrameSize();
    width = size.x;
    height = size.y;
}

std::mutex& CGLViewCameraLink::FrameLock() { return view_.FrameLock(); }

void CGLViewCameraLink::NewFrame(const std::uint8_t* pixels, int width, int height)
{
    if (passFrames_.load())
        view_.NewFrame(pixels, width, height);
}

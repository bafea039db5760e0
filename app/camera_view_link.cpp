#include "app/camera_view_link.h"

#include "render/gl_view.h"

void CGLViewCameraLink::KeepStartUpPicture(int milliseconds)
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    startUpPictureEnd_.store(end.time_since_epoch().count());
}

bool CGLViewCameraLink::StartUpPictureShowing() const
{
    const std::int64_t end = startUpPictureEnd_.load();
    return end != kNotBegun && !startUpPictureOver_.load() && Clock::now().time_since_epoch().count() < end;
}

void CGLViewCameraLink::SuspendRendering()
{
    view_.SetSuspended(true);
    view_.StopRenderTimers();
}

void CGLViewCameraLink::ResumeRendering()
{
    view_.SetSuspended(false);
    view_.StartRenderTimer(RenderConst::kRenderPeriodMs);
    // Suspending stopped the unfreeze timer too, so a running freeze would
    // never end. The start-up picture's goes on for the rest of its time;
    // any other (a snapshot's) ends here, giving the Photo button back.
    if (!view_.IsFrozen())
        return;
    if (StartUpPictureShowing()) {
        const auto left = Clock::duration(startUpPictureEnd_.load()) - Clock::now().time_since_epoch();
        view_.Freeze(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) + 1);
    } else {
        view_.Unfreeze();
    }
}

void CGLViewCameraLink::SetFrameSize(int width, int height)
{
    frameSizeKept_ = view_.GetFrameSize() == wxSize(width, height);
    view_.SetFrameSize(width, height);
}

void CGLViewCameraLink::RecreateVideoTexture()
{
    // A new texture starts black: while the start-up picture shows, the
    // texture that holds it stays when the frame size did not change.
    if (frameSizeKept_ && StartUpPictureShowing())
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
    if (startUpPictureEnd_.load() == kNotBegun)
        return;
    // The view reads its freeze flag here too, on this thread, for every frame.
    if (!view_.IsFrozen())
        startUpPictureOver_.store(true);
    view_.NewFrame(pixels, width, height);
}

#include "app/camera_view_link.h"

#include "render/gl_view.h"

void CGLViewCameraLink::SuspendRendering()
{
    view_.SetSuspended(true);
    view_.StopTimer(RenderConst::kRenderTimerId);
    view_.StopTimer(RenderConst::kUnfreezeTimerId);
}

void CGLViewCameraLink::ResumeRendering()
{
    view_.SetSuspended(false);
    view_.StartRenderTimer(RenderConst::kRenderPeriodMs);
    // Stopping the chain stopped the unfreeze timer too: a freeze that was
    // running (a snapshot's) ends here, or the view would stay still.
    if (view_.IsFrozen())
        view_.Unfreeze();
}

void CGLViewCameraLink::SetFrameSize(int width, int height) { view_.SetFrameSize(width, height); }

void CGLViewCameraLink::RecreateVideoTexture()
{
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

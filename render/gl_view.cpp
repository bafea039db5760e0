#include "render/gl_view.h"

#include "base/picture.h"
#include "render/gl_trace.h"
#include "render/gl_view_window.h"
#include "render/picture_shrink.h"
#include "render/tick_log.h"
#include "render/view_read_back.h"

#include <wx/toplevel.h>

#include <algorithm>

#include <GL/glu.h>

using namespace RenderConst;

CGLView::CGLView() : tickLog_(CTickLog::FromEnvironment())
{
    BindTimers();
}

CGLView::~CGLView()
{
    StopAllTimers();
    if (MakeCurrent()) {
        frameTexture_.Delete();
        overlays_.DeleteTextures();
    }
    host_.DestroyWindows();
    overlays_.ReleaseFont();
    host_.ReleaseContext();
    if (freezeListener_)
        freezeListener_->OnViewGone();
}

void CGLView::NewFrame(const std::uint8_t* pixels, int, int)
{
    if (suspended_ || frozen_)
        return;
    frameTexture_.Offer(pixels);
}

// ---------------------------------------------------------------- GL set-up

void CGLView::OnWindowRealized(CGLViewWindow* window)
{
    if (window != host_.Window())
        return;
    GLSetUp();
}

void CGLView::GLSetUp()
{
    previews_.Restart();
    if (!host_.SetUpContext())
        return;
    TraceGLDriver();

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    stateCache_.SetDepthTest(true);
    glDepthFunc(GL_LEQUAL);
    stateCache_.SetTexture2D(true);
    stateCache_.SetBlend(true);
    stateCache_.SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    if (!texturesCreated_) {
        frameTexture_.Create(false);
        overlays_.CreateBannerTexture();
        texturesCreated_ = true;
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const wxSize logical = LogicalViewSize();
    overlays_.SetUpFont(logical.x, logical.y);

    // The window may have been sized before it could take GL calls.
    const wxSize size = host_.Window()->PhysicalClientSize();
    if (size.x > 0 && size.y > 0)
        ApplyViewSize(size.x, size.y);
    // Presenting once makes the GL driver pick up the window's real size: a
    // window realised while still tiny would otherwise keep a tiny back buffer
    // until the first frame is presented.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    host_.SwapBuffers();
    CheckGLErrors("setting up the view");

    Freeze(setUpHoldMs_);
}

void CGLView::OnWindowSize(CGLViewWindow* window, int width, int height, bool minimised)
{
    if (window != host_.Window() || suspended_)
        return;
    if (height == 0)
        height = 1;
    if (width <= 0 || height <= 0 || minimised)
        return;
    if (MakeCurrent())
        ApplyViewSize(width, height);
}

void CGLView::ApplyViewSize(int width, int height)
{
    viewWidth_ = width;
    viewHeight_ = height;
    // The texts keep their places and sizes in logical pixels, as everything
    // else in the window does: the same look at any display scale, drawn finer.
    const wxSize logical = LogicalViewSize();
    overlays_.SetViewSize(logical.x, logical.y);
    previews_.SetScale(ScaleFactor());
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(kFieldOfViewDegrees, kAspect, kNearPlane, kFarPlane);
    glMatrixMode(GL_MODELVIEW);
}

void CGLView::SyncViewSize()
{
    // A window manager sizes a full-screen window some time after it was
    // created; follow the size the window really has.
    CGLViewWindow* window = host_.Window();
    if (!window)
        return;
    const wxWindow* top = wxGetTopLevelParent(window);
    if (top && static_cast<const wxTopLevelWindow*>(top)->IsIconized())
        return;
    const wxSize size = window->PhysicalClientSize();
    if (size.x > 0 && size.y > 0 && (size.x != viewWidth_ || size.y != viewHeight_))
        ApplyViewSize(size.x, size.y);
}

// ---------------------------------------------------------------- windows

wxWindow* CGLView::GetWindow() const { return host_.Window(); }

double CGLView::ScaleFactor() const
{
    const CGLViewWindow* window = host_.Window();
    const double scale = window ? window->GetContentScaleFactor() : 1.0;
    return scale > 0.0 ? scale : 1.0;
}

wxSize CGLView::LogicalViewSize() const
{
    const double scale = ScaleFactor();
    return wxSize(std::max(1, wxRound(viewWidth_ / scale)), std::max(1, wxRound(viewHeight_ / scale)));
}

void CGLView::CreateViewWindow(const wxRect& rect, wxWindow* parent, wxWindow* mainForm, bool fullScreen)
{
    // The canvas's creation and size events must get through; the owner's
    // suspension (a switch under way) holds again afterwards.
    const bool suspended = suspended_;
    suspended_ = false;
    if (!fullScreen) {
        host_.CreateWindowed(rect, parent, mainForm);
    } else {
        host_.CreateFullScreen(rect);
        overlays_.ShowHelp();
    }
    suspended_ = suspended;
}

void CGLView::EnterFullScreen()
{
    const wxRect display = host_.FullScreenRect();
    host_.DestroyWindows();
    CreateViewWindow(display, nullptr, nullptr, true);
}

void CGLView::LeaveFullScreen()
{
    overlays_.HideHelp();
    host_.DestroyWindows();
    // Back at the size of its place in the window, which may be shown smaller than drawn.
    wxWindow* parent = host_.Parent();
    const wxSize size = parent ? parent->GetClientSize() : wxSize(kWindowedWidth, kWindowedHeight);
    CreateViewWindow(wxRect(size), parent, nullptr, false);
}

// ---------------------------------------------------------------- timers

void CGLView::BindTimers()
{
    renderTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnRenderTimer(); });
    unfreezeTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (!HeldBySuspension())
            Unfreeze();
    });
    overlays_.CountdownTimer().Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (!HeldBySuspension())
            overlays_.OnCountdownTimer();
    });
    overlays_.HelpTimer().Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (!HeldBySuspension())
            overlays_.OnHelpTimer();
    });
}

void CGLView::StartRenderTimer(int milliseconds)
{
    tickSchedule_.Start(CTickSchedule::Clock::now(), milliseconds, kRenderPeriodMs, kRenderMinGapMs);
    renderTimer_.StartOnce(milliseconds);
}

void CGLView::StopRenderTimers()
{
    renderTimer_.Stop();
    unfreezeTimer_.Stop();
}

void CGLView::StopAllTimers()
{
    StopRenderTimers();
    overlays_.CountdownTimer().Stop();
    overlays_.HelpTimer().Stop();
}

bool CGLView::HeldBySuspension()
{
    if (!suspended_)
        return false;
    renderTimer_.Stop();
    return true;
}

void CGLView::OnRenderTimer()
{
    if (HeldBySuspension())
        return;
    if (tickLog_)
        tickLog_->Record();
    Render();
    // One-shot, re-armed for the next point of the grid: the drawing time
    // is not added to the period.
    renderTimer_.StartOnce(tickSchedule_.NextDelayMs(CTickSchedule::Clock::now()));
}

void CGLView::Freeze(int milliseconds)
{
    frozen_ = true;
    if (milliseconds == kHoldUntilUnfrozen)
        unfreezeTimer_.Stop();
    else
        unfreezeTimer_.Start(milliseconds);
}

void CGLView::Unfreeze()
{
    unfreezeTimer_.Stop();
    frozen_ = false;
    if (freezeListener_)
        freezeListener_->OnFreezeEnded();
}

void CGLView::CancelCountdown()
{
    overlays_.HideCountdown();
    if (MakeCurrent())
        RenderTick();
}

// ---------------------------------------------------------------- rendering

void CGLView::Render()
{
    if (!MakeCurrent())
        return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    RenderTick();
    host_.SwapBuffers();
    CheckGLErrors("drawing a frame");
}

void CGLView::RenderTick(CViewOverlays::Purpose purpose)
{
    if (suspended_)
        return;
    SyncViewSize();

    const wxSize frame = frameTexture_.FrameSize();
    const wxSize texture = frameTexture_.TextureSize();
    float scaleS = static_cast<float>(frame.x) / static_cast<float>(texture.x);
    float scaleT = static_cast<float>(frame.y) / static_cast<float>(texture.y);
    if (zoom_) {
        scaleS *= kZoomScale;
        scaleT *= kZoomScale;
    }

    frameTexture_.BindAndUpload();

    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -kEyeDistance);

    frameTexture_.BeginPictureSampling();
    previews_.Tick(drawer_, scaleS, scaleT, zoom_);

    glViewport(0, 0, viewWidth_, viewHeight_);
    drawer_.DrawEffect(effect_, scaleS, scaleT, zoom_);
    CFrameTexture::EndPictureSampling();

    // A recording takes the picture before anything is drawn over it, and
    // only the camera's: a recording asked for as the start-up picture ends
    // starts with the camera's first frame, which may come a tick later.
    if (frameTap_ && !frameTexture_.HoldsStartPicture())
        ReadBackForTap(*frameTap_, viewWidth_, viewHeight_);
    overlays_.Draw(purpose);
    glFlush();
}

// ---------------------------------------------------------------- read-back

CPicture CGLView::CaptureView()
{
    if (!MakeCurrent())
        return CPicture();
    SyncViewSize();
    CPicture picture = CPicture::MakeBgr(viewWidth_, viewHeight_);
    if (picture.IsEmpty())
        return picture;

    frozen_ = true;
    overlays_.HideHelp();
    // The back buffer's content after a swap is undefined: draw the picture
    // again rather than read what may be left there.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    RenderTick(CViewOverlays::Purpose::Picture);
    glFinish();
    ReadBackPixelsInto(picture.pixels.data(), viewWidth_, viewHeight_);
    unfreezeTimer_.Start(kSnapshotFreezeMs);
    // A snapshot has the view's size as the window shows it (logical pixels);
    // on a scaled display the real pixels are more. Should shrinking fail for
    // want of memory, the full picture is still better than none.
    const wxSize logical = LogicalViewSize();
    CPicture shown = ShrinkPicture(picture, logical.x, logical.y);
    return shown.IsEmpty() ? picture : shown;
}

std::vector<std::uint8_t> CGLView::ReadBackBuffer(int& width, int& height)
{
    width = viewWidth_;
    height = viewHeight_;
    return ReadBackPixels(width, height);
}

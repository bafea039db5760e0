#include "render/gl_view.h"

#include "base/data_files.h"
#include "render/gl_font.h"
#include "render/gl_view_window.h"
#include "render/jpeg_bitmap.h"
#include "render/texture_image.h"
#include "render/tick_log.h"
#include "render/meshes/warp_mesh.h"
#include "base/picture.h"
#include "render/bgr_rows.h"
#include "resources/resource_ids.h"
#include "resources/resource_store.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/image.h>

#include <GL/glu.h>

#include <algorithm>
#include <cstring>

using namespace RenderConst;

namespace {

int NextPowerOfTwo(int value)
{
    int p = 1;
    while (p < value)
        p *= 2;
    return p;
}

} // namespace

CGLView::CGLView() : tickLog_(CTickLog::FromEnvironment())
{
    Bind(wxEVT_TIMER, &CGLView::OnTimer, this);
    for (auto& buffer : previewBuffers_)
        buffer.assign(kPreviewBufferBytes, 0);
    bannerImage_.assign(kBannerTextureSide * kBannerTextureSide * 3, 0);
    LoadPreviewLabels();
    LoadBanner();
    SetFrameSize(kSmallFrameWidth, kSmallFrameHeight);
}

CGLView::~CGLView()
{
    for (int id = kRenderTimerId; id <= kHelpTimerId; ++id)
        Timer(id).Stop();
    if (MakeCurrent()) {
        if (videoTexture_)
            glDeleteTextures(1, &videoTexture_);
        if (bannerTexture_)
            glDeleteTextures(1, &bannerTexture_);
    }
    DestroyViewWindow();
    font_.reset();
    fontImage_.reset();
    context_.reset();
}

// ---------------------------------------------------------------- frames

void CGLView::NewFrame(const std::uint8_t* pixels, int, int)
{
    // The size passed along is not used: uploads use the view's own frame size.
    if (suspended_ || frozen_)
        return;
    framePointer_.store(pixels, std::memory_order_relaxed);
    newFrame_.store(true, std::memory_order_release);
}

const std::uint8_t* CGLView::GetPreviewBuffer(int effect) const
{
    if (effect < 0 || effect >= static_cast<int>(previewBuffers_.size()))
        return nullptr;
    return previewBuffers_[effect].data();
}

void CGLView::UploadNewFrame()
{
    if (!newFrame_.exchange(false, std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> hold(frameMutex_);
    const std::uint8_t* pixels = framePointer_.load(std::memory_order_relaxed);
    if (!pixels)
        pixels = blankBuffer_.data();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frameWidth_, frameHeight_, GL_BGR_EXT, GL_UNSIGNED_BYTE,
                    pixels);
}

// ---------------------------------------------------------------- set-up

void CGLView::SetFrameSize(int width, int height)
{
    frameWidth_ = width;
    frameHeight_ = height;
    // The smallest power-of-two texture that holds the whole frame: 512x256 for
    // 320x240, 1024x512 for 640x480, and 1024x1024 for the 800x600 or 960x720
    // that some cameras settle on (a 1024x512 texture would cut those off).
    textureWidth_ = NextPowerOfTwo(width);
    textureHeight_ = NextPowerOfTwo(height);

    blankBuffer_.assign(static_cast<size_t>(textureWidth_) * textureHeight_ * 3, 0);
    startPicture_.assign(static_cast<size_t>(textureWidth_) * textureHeight_ * 3, 0);
    LoadStartPicture();
}

int CGLView::CreateVideoTexture(bool recreate)
{
    if (recreate && videoTexture_)
        glDeleteTextures(1, &videoTexture_);
    glGenTextures(1, &videoTexture_);
    glBindTexture(GL_TEXTURE_2D, videoTexture_);

    // Can the adapter hold the texture? If not, fall back to small frames.
    glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGB, textureWidth_, textureHeight_, 0, GL_RGB,
                 GL_UNSIGNED_BYTE, nullptr);
    GLint proxyWidth = 0, proxyHeight = 0;
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &proxyWidth);
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &proxyHeight);
    if (textureLimitForTesting_ > 0 && std::max(textureWidth_, textureHeight_) > textureLimitForTesting_)
        proxyWidth = proxyHeight = 0;
    if ((proxyWidth == 0 || proxyHeight == 0) && frameWidth_ != kSmallFrameWidth)
        SetFrameSize(kSmallFrameWidth, kSmallFrameHeight);

    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, textureWidth_, textureHeight_, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 blankBuffer_.data());
    if (!recreate)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frameWidth_, frameHeight_, GL_BGR_EXT, GL_UNSIGNED_BYTE,
                        startPicture_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return 0;
}

bool CGLView::MakeCurrent()
{
    if (!window_ || !context_ || !window_->IsRealized())
        return false;
    return context_->SetCurrent(*window_);
}

void CGLView::OnWindowRealized(CGLViewWindow* window)
{
    if (window != window_)
        return;
    GLSetUp();
}

void CGLView::GLSetUp()
{
    previewCounter_ = 0;
    if (!context_)
        context_ = std::make_unique<wxGLContext>(window_);
    if (!context_->IsOK() || !MakeCurrent())
        return;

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

    if (firstSetUp_) {
        CreateVideoTexture(false);
        glGenTextures(1, &bannerTexture_);
        glBindTexture(GL_TEXTURE_2D, bannerTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kBannerTextureSide, kBannerTextureSide, 0, GL_RGB,
                     GL_UNSIGNED_BYTE, blankBuffer_.data());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kBannerWidth, kBannerHeight, GL_BGR_EXT,
                        GL_UNSIGNED_BYTE, bannerImage_.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    if (!fontImage_) {
        fontImage_ = std::make_unique<CTextureImage>(FindDataFile(kFontFileName), true, true);
        fontImage_->Load();
    }
    if (!font_) {
        font_ = std::make_unique<CGLFont>(stateCache_);
        font_->SetFontTexture(fontImage_->Record().texture, fontImage_->Record().width);
        font_->SetFontViewSize(viewWidth_, viewHeight_);
        font_->SetTextScale(kCountdownScale);
        font_->SetTextColour(kTextRed, kTextGreen, kTextBlue, kCountdownAlpha, true);
        font_->SetTextAdvance(kCountdownAdvance);
    }

    // The window may have been sized before it could take GL calls.
    const wxSize size = window_->GetClientSize();
    if (size.x > 0 && size.y > 0)
        ApplyViewSize(size.x, size.y);
    // Presenting once makes the GL driver pick up the window's real size: a
    // window realised while still tiny would otherwise keep a tiny back buffer
    // until the first frame is presented.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window_->SwapBuffers();

    Freeze(firstSetUp_ ? kFirstSetUpFreezeMs : kLaterSetUpFreezeMs);
    firstSetUp_ = false;
}

void CGLView::OnWindowSize(CGLViewWindow* window, int width, int height, bool minimised)
{
    if (window != window_ || suspended_)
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
    if (font_)
        font_->SetFontViewSize(width, height);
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
    if (!window_)
        return;
    const wxWindow* top = wxGetTopLevelParent(window_);
    if (top && static_cast<const wxTopLevelWindow*>(top)->IsIconized())
        return;
    const wxSize size = window_->GetClientSize();
    if (size.x > 0 && size.y > 0 && (size.x != viewWidth_ || size.y != viewHeight_))
        ApplyViewSize(size.x, size.y);
}

// ---------------------------------------------------------------- windows

wxWindow* CGLView::GetWindow() const { return window_; }

void CGLView::CreateViewWindow(const wxRect& rect, wxWindow* parent, wxWindow* mainForm, bool fullScreen)
{
    if (mainForm)
        mainForm_ = mainForm;
    suspended_ = false;
    windowRect_ = rect;
    if (!fullScreen) {
        parent_ = parent;
        window_ = new CGLViewWindow(*this, parent, rect.GetPosition(), rect.GetSize());
        window_->NotifyIfRealized();
        parent->SetSize(rect.GetWidth(), rect.GetHeight());
    } else {
        wxWindow* owner = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
        fullScreenFrame_ = new wxFrame(owner, wxID_ANY, "Morfello", rect.GetPosition(), rect.GetSize(),
                                       wxBORDER_NONE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR);
        fullScreenFrame_->SetBackgroundColour(*wxBLACK);
        if (accelerators_)
            fullScreenFrame_->SetAcceleratorTable(*accelerators_);
        fullScreenFrame_->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            if (commandTarget_)
                commandTarget_->ProcessEvent(event);
        });
        window_ = new CGLViewWindow(*this, fullScreenFrame_, wxPoint(0, 0), rect.GetSize());
        fullScreenFrame_->ShowFullScreen(true, wxFULLSCREEN_ALL);
        fullScreenFrame_->Show();
        fullScreenFrame_->Raise();
        window_->NotifyIfRealized();
        window_->SetFocus();
        ShowHelp();
    }
    suspended_ = true;
}

void CGLView::DestroyViewWindow()
{
    if (window_) {
        CGLViewWindow* window = window_;
        window_ = nullptr;
        window->Destroy();
    }
    if (fullScreenFrame_) {
        fullScreenFrame_->Destroy();
        fullScreenFrame_ = nullptr;
    }
}

void CGLView::OnWindowDestroyed(CGLViewWindow* window)
{
    if (window == window_)
        window_ = nullptr;
}

void CGLView::EnterFullScreen()
{
    wxWindow* reference = mainForm_ ? mainForm_ : parent_;
    int index = reference ? wxDisplay::GetFromWindow(reference) : 0;
    if (index == wxNOT_FOUND)
        index = 0;
    const wxRect display = wxDisplay(static_cast<unsigned>(index)).GetGeometry();
    DestroyViewWindow();
    CreateViewWindow(display, nullptr, nullptr, true);
}

void CGLView::LeaveFullScreen()
{
    helpVisible_ = false;
    DestroyViewWindow();
    CreateViewWindow(wxRect(0, 0, kWindowedWidth, kWindowedHeight), parent_, nullptr, false);
}

void CGLView::SetAccelerators(const wxAcceleratorTable& table, wxEvtHandler* commandTarget)
{
    accelerators_ = std::make_unique<wxAcceleratorTable>(table);
    commandTarget_ = commandTarget;
    if (fullScreenFrame_)
        fullScreenFrame_->SetAcceleratorTable(table);
}

// ---------------------------------------------------------------- timers

wxTimer& CGLView::Timer(int id)
{
    switch (id) {
    case kRenderTimerId: return renderTimer_;
    case kUnfreezeTimerId: return unfreezeTimer_;
    case kCountdownTimerId: return countdownTimer_;
    default: return helpTimer_;
    }
}

void CGLView::StartRenderTimer(int milliseconds) { renderTimer_.Start(milliseconds); }

void CGLView::StopTimer(int id) { Timer(id).Stop(); }

bool CGLView::IsTimerRunning(int id) const
{
    return const_cast<CGLView*>(this)->Timer(id).IsRunning();
}

void CGLView::OnTimer(wxTimerEvent& event)
{
    // Timers repeat until their handler stops them, so a timer that fires while
    // the view is suspended is not lost: it fires again afterwards.
    if (suspended_) {
        renderTimer_.Stop();
        return;
    }
    switch (event.GetId()) {
    case kRenderTimerId:
        if (tickLog_)
            tickLog_->Record();
        renderTimer_.Stop();
        Render();
        renderTimer_.Start(kRenderPeriodMs);
        break;
    case kUnfreezeTimerId:
        Unfreeze();
        break;
    case kCountdownTimerId:
        countdownTimer_.Stop();
        --countdownNumber_;
        if (countdownNumber_ > 0)
            countdownTimer_.Start(kCountdownStepMs);
        else if (countdownNumber_ == 0)
            countdownTimer_.Start(kCountdownLastStepMs);
        else {
            countdownVisible_ = false;
            countdownNumber_ = 0;
        }
        break;
    case kHelpTimerId:
        helpTimer_.Stop();
        helpVisible_ = false;
        break;
    default:
        event.Skip();
    }
}

void CGLView::Freeze(int milliseconds)
{
    frozen_ = true;
    unfreezeTimer_.Start(milliseconds);
}

void CGLView::Unfreeze()
{
    unfreezeTimer_.Stop();
    frozen_ = false;
    if (mainForm_)
        if (wxWindow* photo = mainForm_->FindWindow(kPhotoButtonId))
            photo->Enable();
}

// ---------------------------------------------------------------- overlays

void CGLView::StartCountdown()
{
    countdownNumber_ = 3;
    countdownVisible_ = true;
    countdownTimer_.Start(kCountdownStepMs);
}

void CGLView::CancelCountdown()
{
    countdownTimer_.Stop();
    countdownNumber_ = 0;
    countdownVisible_ = false;
    if (MakeCurrent())
        RenderTick();
}

void CGLView::ShowHelp()
{
    helpVisible_ = true;
    helpTimer_.Start(kHelpVisibleMs);
}

// ---------------------------------------------------------------- rendering

void CGLView::Render()
{
    if (!MakeCurrent())
        return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    RenderTick();
    window_->SwapBuffers();
}

void CGLView::RenderTick()
{
    if (suspended_)
        return;
    SyncViewSize();

    float scaleS = static_cast<float>(frameWidth_) / static_cast<float>(textureWidth_);
    float scaleT = static_cast<float>(frameHeight_) / static_cast<float>(textureHeight_);
    if (zoom_) {
        scaleS *= kZoomScale;
        scaleT *= kZoomScale;
    }

    glBindTexture(GL_TEXTURE_2D, videoTexture_);
    UploadNewFrame();

    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -kEyeDistance);

    if (previewCounter_ > 0)
        --previewCounter_;
    else
        RenderPreviews(scaleS, scaleT);

    glViewport(0, 0, viewWidth_, viewHeight_);
    drawer_.DrawEffect(effect_, scaleS, scaleT, zoom_);

    if (noCamera_)
        DrawBanner();
    DrawOverlays();
    glFlush();
}

void CGLView::RenderPreviews(float scaleS, float scaleT)
{
    previewCounter_ = kPreviewInterval;
    glViewport(0, 0, kPreviewWidth, kPreviewHeight);
    for (int effect = 0; effect < kEffectCount; ++effect) {
        drawer_.DrawEffect(effect, scaleS, scaleT, zoom_);
        glFlush();
        std::vector<std::uint8_t>& buffer = previewBuffers_[effect];
        if (!buffer.empty())
            glReadPixels(0, 0, kPreviewWidth, kPreviewHeight, GL_BGR_EXT, GL_UNSIGNED_BYTE,
                         buffer.data() + kPreviewOffset);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void CGLView::DrawBanner()
{
    glBindTexture(GL_TEXTURE_2D, bannerTexture_);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The banner fills the lowest 32 of the texture's 256 rows.
    const float top = 0.124f;
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-0.7f, -0.6f, -1.0f);
    glTexCoord2f(0.0f, top);
    glVertex3f(-0.7f, -0.5f, -1.0f);
    glTexCoord2f(1.0f, top);
    glVertex3f(0.0f, -0.5f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(0.0f, -0.6f, -1.0f);
    glEnd();
    glFlush();
}

void CGLView::DrawOverlays()
{
    if (!font_ || (!countdownVisible_ && !helpVisible_))
        return;
    // Text lands directly in normalised device coordinates: identity projection.
    auto begin = [this] {
        stateCache_.SetDepthTest(false);
        glPushMatrix();
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
    };
    auto end = [this] {
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        stateCache_.SetDepthTest(true);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    };
    if (countdownVisible_) {
        begin();
        font_->SetTextColour(kTextRed, kTextGreen, kTextBlue, kCountdownAlpha, true);
        font_->SetTextAdvance(kCountdownAdvance);
        font_->SetTextScale(kCountdownScale);
        if (countdownNumber_ != 0)
            font_->PrintText(kCountdownX, kCountdownY, 1, "%i", countdownNumber_);
        else
            font_->PrintText(kCountdownX, kCountdownY, 1, "%s", kClickText);
        end();
    }
    if (helpVisible_) {
        begin();
        font_->SetTextColour(kTextRed, kTextGreen, kTextBlue, kHelpAlpha, true);
        font_->SetTextAdvance(kHelpAdvance);
        font_->SetTextScale(kHelpScale);
        for (const HelpLine& line : kHelpLines)
            font_->PrintText(line.x, line.y, 1, "%s", line.text);
        end();
    }
}

CPicture CGLView::CaptureView()
{
    if (!MakeCurrent())
        return CPicture();
    SyncViewSize();
    CPicture picture = CPicture::MakeBgr(viewWidth_, viewHeight_);
    if (picture.IsEmpty())
        return picture;

    frozen_ = true;
    if (mainForm_)
        if (wxWindow* photo = mainForm_->FindWindow(kPhotoButtonId))
            photo->Disable();
    if (helpVisible_) {
        helpVisible_ = false;
        helpTimer_.Stop();
    }
    // The back buffer's content after a swap is undefined: draw the picture
    // again rather than read what may be left there.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    RenderTick();
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, viewWidth_, viewHeight_, GL_BGR_EXT, GL_UNSIGNED_BYTE, picture.pixels.data());
    unfreezeTimer_.Start(kSnapshotFreezeMs);
    return picture;
}

std::vector<std::uint8_t> CGLView::ReadBackBuffer(int& width, int& height)
{
    width = viewWidth_;
    height = viewHeight_;
    const int rowBytes = (width * 3 + 3) & ~3;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(rowBytes) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_BGR_EXT, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// ---------------------------------------------------------------- pictures

void CGLView::LoadPreviewLabels()
{
    for (int effect = 0; effect < kEffectCount; ++effect) {
        const wxImage label = LoadImageResource(ResourceId::kFirstEffectLabel + effect);
        if (label.IsOk() && label.GetWidth() == kPreviewWidth && label.GetHeight() == kLabelHeight)
            CopyImageToBottomUpBgr(label, previewBuffers_[effect].data(), kPreviewRowBytes);
    }
}

void CGLView::LoadBanner()
{
    const wxImage banner = LoadImageResource(ResourceId::kNoCameraBanner);
    if (banner.IsOk() && banner.GetWidth() == kBannerWidth && banner.GetHeight() == kBannerHeight)
        CopyImageToBottomUpBgr(banner, bannerImage_.data(), kBannerWidth * 3);
}

void CGLView::LoadStartPicture()
{
    if (noStartPicture_)
        return;
    CJpegBitmap logo(*wxWHITE);
    const int id = frameWidth_ == kSmallFrameWidth ? ResourceId::kStartupPictureSmall
                                                   : ResourceId::kStartupPictureLarge;
    if (!logo.LoadJpegResource(id))
        return;
    wxImage picture = logo.GetBitmap().ConvertToImage();
    // Frames of other sizes (800x600, 960x720) get the logo scaled to fit, rather
    // than rows read past the end of a 640x480 picture.
    if (picture.GetWidth() != frameWidth_ || picture.GetHeight() != frameHeight_)
        picture.Rescale(frameWidth_, frameHeight_, wxIMAGE_QUALITY_HIGH);
    CopyImageToBottomUpBgr(picture, startPicture_.data(), frameWidth_ * 3);
}

// The OpenGL view: shows the camera picture through the selected effect.
//
// CGLView is not itself a window: it owns the GL context, the textures, the
// timers and the effect previews, and (re)creates its canvas window inside the
// main form or as a full-screen window. The context outlives the windows, so
// the textures survive the full-screen switch.
#pragma once

#include "base/frame_consumer.h"
#include "render/gl_state_cache.h"
#include "render/meshes/effect_drawer.h"
#include "render/render_constants.h"

#include <wx/accel.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/timer.h>

#include <GL/gl.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class wxFrame;
class wxGLContext;
class wxWindow;
struct CPicture;
class CGLViewWindow;
class CGLFont;
class CTextureImage;
class CTickLog;

class CGLView : public wxEvtHandler, public IFrameConsumer {
public:
    CGLView();
    ~CGLView() override;
    CGLView(const CGLView&) = delete;
    CGLView& operator=(const CGLView&) = delete;

    // --- Frames (NewFrame may be called from the capture thread) ---
    std::mutex& FrameLock() override { return frameMutex_; }
    void NewFrame(const std::uint8_t* pixels, int width, int height) override;

    // --- Effect, zoom, state ---
    void SetEffect(int effect) { effect_ = effect; }
    int GetEffect() const { return effect_; }
    void SetZoom(bool on) { zoom_ = on; }
    bool GetZoom() const { return zoom_; }
    void SetSuspended(bool on) { suspended_ = on; }
    bool IsSuspended() const { return suspended_; }
    bool IsFrozen() const { return frozen_; }
    // The end of a freeze (timer 2): frames are taken again, the Photo button re-enabled.
    void Unfreeze();
    // What a snapshot does to the picture: hold it still for a while.
    void Freeze(int milliseconds);
    // The no-camera banner is drawn on every tick while this is set.
    void SetNoCamera(bool on) { noCamera_ = on; }
    // Previews are 80x94 bottom-up BGR pictures (label below, preview above).
    const std::uint8_t* GetPreviewBuffer(int effect) const;

    // --- Set-up ---
    void SetNoStartPicture(bool on) { noStartPicture_ = on; }
    void SetFrameSize(int width, int height);
    wxSize GetFrameSize() const { return {frameWidth_, frameHeight_}; }
    wxSize GetTextureSize() const { return {textureWidth_, textureHeight_}; }
    int CreateVideoTexture(bool recreate);
    // Creates the canvas: windowed inside parent at rect (mainForm receives the
    // Photo button re-enable), or full screen covering rect.
    void CreateViewWindow(const wxRect& rect, wxWindow* parent, wxWindow* mainForm, bool fullScreen);
    void EnterFullScreen();
    void LeaveFullScreen();
    bool IsFullScreen() const { return fullScreenFrame_ != nullptr; }
    // Keys typed in the full-screen window go through this table to commandTarget,
    // so the program's shortcuts work whichever of its windows has the focus.
    void SetAccelerators(const wxAcceleratorTable& table, wxEvtHandler* commandTarget);

    // --- Timers and rendering ---
    void StartRenderTimer(int milliseconds);
    void StopTimer(int id);
    bool IsTimerRunning(int id) const;
    // One frame into the back buffer (the context must be current); Render() also clears and presents.
    void RenderTick();
    void Render();
    bool MakeCurrent();

    // --- Overlays ---
    void StartCountdown();
    void CancelCountdown();
    void ShowHelp();
    int GetCountdownNumber() const { return countdownNumber_; }
    bool IsCountdownVisible() const { return countdownVisible_; }
    bool IsHelpVisible() const { return helpVisible_; }

    // --- Snapshot ---
    // Renders the current picture afresh (without the help lines, which it
    // hides) and reads it back at the view's size, then holds the picture still
    // and disables the main form's Photo button for 3 s. Writing the file and
    // printing are the caller's. An empty picture when there is no memory or
    // no GL window (nothing is frozen then).
    CPicture CaptureView();

    // --- Access for the snapshot, the main form and tests ---
    wxWindow* GetWindow() const;
    wxSize GetViewSize() const { return {viewWidth_, viewHeight_}; }
    CGLStateCache& StateCache() { return stateCache_; }
    // The overlay font, once the first GL set-up has made it.
    CGLFont* Font() { return font_.get(); }
    const CTextureImage* FontImage() const { return fontImage_.get(); }
    // Read the back buffer (after RenderTick) as bottom-up BGR rows padded to 4 bytes.
    std::vector<std::uint8_t> ReadBackBuffer(int& width, int& height);
    // Makes the proxy test fail for textures wider than this (tests of the fallback).
    void SetTextureLimitForTesting(int maxSide) { textureLimitForTesting_ = maxSide; }

    // Called by the canvas window.
    void OnWindowRealized(CGLViewWindow* window);
    void OnWindowSize(CGLViewWindow* window, int width, int height, bool minimised);
    void OnWindowDestroyed(CGLViewWindow* window);

private:
    void OnTimer(wxTimerEvent& event);
    void GLSetUp();
    void ApplyViewSize(int width, int height);
    void SyncViewSize();
    void UploadNewFrame();
    void RenderPreviews(float scaleS, float scaleT);
    void DrawBanner();
    void DrawOverlays();
    void LoadPreviewLabels();
    void LoadBanner();
    void LoadStartPicture();
    void DestroyViewWindow();
    wxTimer& Timer(int id);

    // Frame hand-over with the capture thread.
    std::mutex frameMutex_;
    std::atomic<const std::uint8_t*> framePointer_{nullptr};
    std::atomic<bool> newFrame_{false};
    std::atomic<bool> suspended_{false};
    std::atomic<bool> frozen_{false};

    int frameWidth_ = RenderConst::kSmallFrameWidth;
    int frameHeight_ = RenderConst::kSmallFrameHeight;
    int textureWidth_ = RenderConst::kSmallTextureWidth;
    int textureHeight_ = RenderConst::kSmallTextureHeight;
    std::vector<std::uint8_t> blankBuffer_;
    std::vector<std::uint8_t> startPicture_;
    std::vector<std::uint8_t> bannerImage_;
    std::array<std::vector<std::uint8_t>, 16> previewBuffers_;

    int effect_ = 0;
    bool zoom_ = false;
    bool noCamera_ = false;
    bool noStartPicture_ = false;
    bool firstSetUp_ = true;
    int previewCounter_ = 0;
    int countdownNumber_ = 0;
    bool countdownVisible_ = false;
    bool helpVisible_ = false;
    int viewWidth_ = RenderConst::kWindowedWidth;
    int viewHeight_ = RenderConst::kWindowedHeight;
    int textureLimitForTesting_ = 0;

    GLuint videoTexture_ = 0;
    GLuint bannerTexture_ = 0;

    CGLViewWindow* window_ = nullptr;
    wxFrame* fullScreenFrame_ = nullptr;
    wxWindow* parent_ = nullptr;
    wxWindow* mainForm_ = nullptr;
    wxRect windowRect_;
    std::unique_ptr<wxGLContext> context_;
    std::unique_ptr<wxAcceleratorTable> accelerators_;
    wxEvtHandler* commandTarget_ = nullptr;

    CGLStateCache stateCache_;
    CEffectDrawer drawer_;
    std::unique_ptr<CTextureImage> fontImage_;
    std::unique_ptr<CGLFont> font_;
    // Diagnostics only: null unless MORFELLO_TICK_LOG names a file (tick_log.h).
    std::unique_ptr<CTickLog> tickLog_;

    wxTimer renderTimer_{this, RenderConst::kRenderTimerId};
    wxTimer unfreezeTimer_{this, RenderConst::kUnfreezeTimerId};
    wxTimer countdownTimer_{this, RenderConst::kCountdownTimerId};
    wxTimer helpTimer_{this, RenderConst::kHelpTimerId};
};

// The OpenGL view: shows the camera picture through the selected effect.
//
// CGLView is not itself a window but the one object the rest of the program
// talks to. It runs the render tick and the GL set-up, holds the view's state
// (effect, zoom, suspended, frozen) and its timers, and owns the parts that
// do the work, each in a file of its own:
//   frame texture     camera frames into the video texture (frame_texture.h)
//   effect previews   the small live pictures of the effect list (effect_previews.h)
//   overlays          banner, countdown, help lines and their font (view_overlays.h)
//   window host       the canvas in the form or full screen, and the GL context (view_window_host.h)
//   read-back         the drawn picture back from GL (view_read_back.h)
#pragma once

#include "base/frame_consumer.h"
#include "base/view_frame_tap.h"
#include "render/effect_previews.h"
#include "render/freeze_listener.h"
#include "render/frame_texture.h"
#include "render/gl_state_cache.h"
#include "render/meshes/effect_drawer.h"
#include "render/render_constants.h"
#include "render/tick_schedule.h"
#include "render/view_overlays.h"
#include "render/view_window_host.h"

#include <wx/accel.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/timer.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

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
    std::mutex& FrameLock() override { return frameTexture_.FrameLock(); }
    // Ignored while suspended or frozen. The size passed along is not used:
    // uploads use the view's own frame size.
    void NewFrame(const std::uint8_t* pixels, int width, int height) override;

    // --- Effect, zoom, state ---
    void SetEffect(int effect) { effect_ = effect; }
    int GetEffect() const { return effect_; }
    void SetZoom(bool on) { zoom_ = on; }
    bool GetZoom() const { return zoom_; }
    void SetSuspended(bool on) { suspended_ = on; }
    bool IsSuspended() const { return suspended_; }
    bool IsFrozen() const { return frozen_; }
    // The end of a freeze: frames are taken again and the freeze listener is
    // told.
    void Unfreeze();
    // The one told when a freeze ends and when the view goes (null: nobody).
    void SetFreezeListener(IFreezeListener* listener) { freezeListener_ = listener; }
    // Holds the picture still for a while (a snapshot's), or until
    // Unfreeze() with kHoldUntilUnfrozen.
    void Freeze(int milliseconds);
    // How long each GL set-up of the view's window (when it is made, or
    // switched to or from full screen) holds the picture still; the owner
    // says, as it knows what the picture is for.
    void SetSetUpHold(int milliseconds) { setUpHoldMs_ = milliseconds; }
    // The no-camera banner is drawn on every tick while this is set.
    void SetNoCamera(bool on) { overlays_.SetNoCamera(on); }
    // Previews are bottom-up BGR pictures (label below, preview above), 80x94
    // logical pixels made at the window's real pixels: GetPreviewSize.
    const std::uint8_t* GetPreviewBuffer(int effect) const { return previews_.Buffer(effect); }
    const PreviewSize& GetPreviewSize() const { return previews_.Size(); }
    // The next render tick makes a preview pass.
    void RestartPreviews() { previews_.Restart(); }

    // --- Set-up ---
    void SetNoStartPicture(bool on) { frameTexture_.SetNoStartPicture(on); }
    void SetFrameSize(int width, int height) { frameTexture_.SetFrameSize(width, height); }
    wxSize GetFrameSize() const { return frameTexture_.FrameSize(); }
    wxSize GetTextureSize() const { return frameTexture_.TextureSize(); }
    // With the context current. An adapter that cannot hold the texture makes
    // the frames 320x240 (GetFrameSize tells).
    void CreateVideoTexture(bool recreate) { frameTexture_.Create(recreate); }
    // Creates the canvas: windowed inside parent at rect (mainForm receives the
    // Photo button re-enable), or full screen covering rect. The view is
    // suspended afterwards as it was before.
    void CreateViewWindow(const wxRect& rect, wxWindow* parent, wxWindow* mainForm, bool fullScreen);
    void EnterFullScreen();
    void LeaveFullScreen();
    bool IsFullScreen() const { return host_.IsFullScreen(); }
    // Keys typed in the full-screen window go through this table to commandTarget,
    // so the program's shortcuts work whichever of its windows has the focus.
    void SetAccelerators(const wxAcceleratorTable& table, wxEvtHandler* commandTarget)
    {
        host_.SetAccelerators(table, commandTarget);
    }
    // The desktop's close of the full-screen window (Alt+F4) asks this of the
    // program; the window stays until the view leaves full screen.
    void SetFullScreenCloseRequest(std::function<void()> onCloseRequest)
    {
        host_.SetCloseRequest(std::move(onCloseRequest));
    }

    // --- Timers and rendering ---
    // The first tick after milliseconds, then one every render period on a
    // fixed grid (tick_schedule.h).
    void StartRenderTimer(int milliseconds);
    bool IsRenderTimerRunning() const { return renderTimer_.IsRunning(); }
    // Stops the render tick and a freeze's end (restarts and full-screen
    // switches: ResumeRendering or StartRenderTimer picks them up again).
    void StopRenderTimers();
    bool IsUnfreezePending() const { return unfreezeTimer_.IsRunning(); }
    // Stops every timer of the view, the overlays' included: nothing of the
    // view fires once the form it reports to is gone.
    void StopAllTimers();
    // One frame into the back buffer (the context must be current); Render() also clears and presents.
    // For a picture being taken, the overlays that belong to the screen only are left out.
    void RenderTick(CViewOverlays::Purpose purpose = CViewOverlays::Purpose::Screen);
    void Render();
    bool MakeCurrent() { return host_.MakeCurrent(); }

    // --- Overlays ---
    void StartCountdown() { overlays_.StartCountdown(); }
    // Stops the countdown and renders one frame without it (into the back buffer, not presented).
    void CancelCountdown();
    // The lines of the full-screen help, top to bottom.
    void SetHelpLines(std::vector<std::string> lines) { overlays_.SetHelpLines(std::move(lines)); }
    const std::vector<std::string>& GetHelpLines() const { return overlays_.HelpLines(); }
    void ShowHelp() { overlays_.ShowHelp(); }
    int GetCountdownNumber() const { return overlays_.CountdownNumber(); }
    bool IsCountdownVisible() const { return overlays_.IsCountdownVisible(); }
    bool IsHelpVisible() const { return overlays_.IsHelpVisible(); }

    // --- Recording ---
    // Given every picture drawn, before the overlays (null: nobody).
    void SetFrameTap(IViewFrameTap* tap) { frameTap_ = tap; }
    // The red dot and the time recorded in the top-right corner.
    void SetRecordingMark(bool on) { overlays_.SetRecordingMark(on); }
    bool IsRecordingMarkShown() const { return overlays_.IsRecordingMarkShown(); }

    // --- Snapshot ---
    // Renders the current picture afresh (without the help lines, which it
    // hides) and reads it back at the view's size, then holds the picture still
    // for 3 s (the freeze listener hears of its end). Writing the file and
    // printing are the caller's. An empty picture when there is no memory or
    // no GL window (nothing is frozen then).
    CPicture CaptureView();

    // --- Access for the snapshot, the main form and tests ---
    wxWindow* GetWindow() const;
    // The view's size in real pixels: the viewport's and the back buffer's.
    wxSize GetViewSize() const { return {viewWidth_, viewHeight_}; }
    // The same in the window's logical pixels, a snapshot's size: smaller by
    // the display's scale factor (1 unless the desktop is scaled).
    wxSize LogicalViewSize() const;
    double ScaleFactor() const;
    CGLStateCache& StateCache() { return stateCache_; }
    // The overlay font, once the first GL set-up has made it.
    CGLFont* Font() { return overlays_.Font(); }
    const CTextureImage* FontImage() const { return overlays_.FontImage(); }
    // Read the back buffer (after RenderTick) as bottom-up BGR rows padded to 4
    // bytes, all of its real pixels (GetViewSize).
    std::vector<std::uint8_t> ReadBackBuffer(int& width, int& height);
    // Makes the proxy test fail for textures wider than this (tests of the fallback).
    void SetTextureLimitForTesting(int maxSide) { frameTexture_.SetTextureLimitForTesting(maxSide); }

    // Called by the canvas window.
    void OnWindowRealized(CGLViewWindow* window);
    void OnWindowSize(CGLViewWindow* window, int width, int height, bool minimised);
    void OnWindowDestroyed(CGLViewWindow* window) { host_.OnWindowDestroyed(window); }

private:
    void BindTimers();
    // A timer that fires while the view is suspended is held: the render tick
    // stops (resuming starts it again) and the others, which repeat until
    // their handler stops them, fire again afterwards.
    bool HeldBySuspension();
    void OnRenderTimer();
    void GLSetUp();
    void ApplyViewSize(int width, int height);
    void SyncViewSize();

    std::atomic<bool> suspended_{false};
    std::atomic<bool> frozen_{false};
    int effect_ = 0;
    bool zoom_ = false;
    // The video and banner textures are made by the first GL set-up and
    // kept for every window after it (the context is shared).
    bool texturesCreated_ = false;
    int setUpHoldMs_ = RenderConst::kLaterSetUpFreezeMs;
    IViewFrameTap* frameTap_ = nullptr;
    int viewWidth_ = RenderConst::kWindowedWidth;
    int viewHeight_ = RenderConst::kWindowedHeight;
    IFreezeListener* freezeListener_ = nullptr;

    CGLStateCache stateCache_;
    CEffectDrawer drawer_;
    CFrameTexture frameTexture_;
    CEffectPreviews previews_;
    CViewOverlays overlays_{stateCache_};
    CViewWindowHost host_{*this};
    // Diagnostics only: null unless MORFELLO_TICK_LOG names a file (tick_log.h).
    std::unique_ptr<CTickLog> tickLog_;

    wxTimer renderTimer_;
    CTickSchedule tickSchedule_;
    wxTimer unfreezeTimer_;
};

/*
 * Builds a fixed-size window whose 640x480 panel holds the GL effect view, and gives it four
 * accelerator keys. The constructor loads the settings, picks the capture size from the quality
 * setting, and makes the camera only when the capture framework starts. StartUp runs once, after
 * the first show. It opens the chosen device and sets up the view, dropping to the small size when
 * the view cannot hold the large one. OnClose saves the settings and stops the camera.
 */
#include "app/host_frame.h"

#include "app/folder_picker.h"
#include "app/settings_store.h"
#include "capture/camera.h"
#include "capture/capture_constants.h"
#include "capture/capture_state.h"
#include "capture/gst_capture_framework.h"
#include "render/meshes/warp_mesh.h"

#include <wx/accel.h>
#include <wx/panel.h>

namespace {
// Ids start above wxID_HIGHEST so they cannot clash with the toolkit's own ids.
enum { ID_PREVIOUS_EFFECT = wxID_HIGHEST + 1, ID_NEXT_EFFECT, ID_FULL_SCREEN, ID_COUNTDOWN };
} // namespace

CHostFrame::CHostFrame()
    : wxFrame(nullptr, wxID_ANY, "Morfello", wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX),
      frameBuffer_(CaptureConst::kFrameBufferBytes, 0)
{
    SetBackgroundColour(*wxBLACK);
    videoArea_ = new wxPanel(this, wxID_ANY, wxPoint(0, 0), wxSize(640, 480));
    videoArea_->SetBackgroundColour(*wxBLACK);
    SetClientSize(640, 480);

    wxAcceleratorEntry entries[] = {
        {wxACCEL_NORMAL, WXK_LEFT, ID_PREVIOUS_EFFECT},
        {wxACCEL_NORMAL, WXK_RIGHT, ID_NEXT_EFFECT},
        {wxACCEL_NORMAL, WXK_ESCAPE, ID_FULL_SCREEN},
        {wxACCEL_NORMAL, WXK_SPACE, ID_COUNTDOWN},
    };
    const wxAcceleratorTable table(WXSIZEOF(entries), entries);
    SetAcceleratorTable(table);
    view_.SetAccelerators(table, GetEventHandler());

    MorfelloSettings& settings = AppSettings();
    LoadSettings(settings);
    CFolderPicker picker(this);
    // A first run stores the picture folder in the settings at once, before any camera exists.
    UseDefaultSaveFolderIfEmpty(settings, picker);
    if (settings.HighQuality)
        SetCaptureSize(CaptureConst::kLargeWidth, CaptureConst::kLargeHeight);
    else
        SetCaptureSize(CaptureConst::kSmallWidth, CaptureConst::kSmallHeight);
    // Without a framework, camera_ stays null, and StartUp then takes the no-camera path.
    if (InitCaptureFramework()) {
        const CaptureSize size = GetCaptureSize();
        camera_ = std::make_unique<CCamera>(CreateGstCaptureFramework(), &view_, &cameraLink_,
                                            frameBuffer_.data(), frameBuffer_.size(), size.width,
                                            size.height);
    }

    Bind(wxEVT_MENU, &CHostFrame::OnCommand, this);
    Bind(wxEVT_CLOSE_WINDOW, &CHostFrame::OnClose, this);
    // Skip lets the toolkit see the show event too. CallAfter defers StartUp until after the show
    // is handled, and started_ keeps later shows from queuing it again.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown() && !started_)
            CallAfter(&CHostFrame::StartUp);
    });
}

CHostFrame::~CHostFrame() = default;

void CHostFrame::SetUpView(int width, int height)
{
    view_.SetNoStartPicture(AppSettings().NoLogo != 0);
    view_.SetFrameSize(width, height);
    view_.CreateViewWindow(wxRect(0, 0, 640, 480), videoArea_, this, false);
}

void CHostFrame::StartUp()
{
    if (started_)
        return;
    started_ = true;
    MorfelloSettings& settings = AppSettings();
    SetFramesAccepted(true);

    // A null camera counts as zero devices.
    const int count = camera_ ? camera_->EnumerateDevices() : 0;
    if (count <= 0) {
        const CaptureSize size = GetCaptureSize();
        SetUpView(size.width, size.height);
        SetNoCamera(true);
        view_.SetNoCamera(true);
        view_.SetSuspended(false);
        view_.StartRenderTimer(RenderConst::kFirstTickWithoutCameraMs);
        return;
    }
    // A stored index outside 0..count-1 falls back to the first device.
    if (settings.DeviceIdx >= count || settings.DeviceIdx < 0)
        settings.DeviceIdx = 0;
    camera_->OpenDevice(camera_->Device(settings.DeviceIdx).position);
    int width = 0, height = 0;
    camera_->GetSize(width, height);
    SetCaptureSize(width, height);
    // The opened device decides the size; when it gives the small width, high quality is switched
    // off to match.
    if (width == CaptureConst::kSmallWidth)
        settings.HighQuality = 0;
    SetUpView(width, height);
    if (settings.HighQuality) {
        // The view's first GL set-up tests whether the adapter holds the large
        // texture and falls back to 320x240 by itself; follow it.
        const wxSize frameSize = view_.GetFrameSize();
        if (frameSize.x == CaptureConst::kSmallWidth) {
            camera_->StopCapture();
            SetCaptureSize(CaptureConst::kSmallWidth, CaptureConst::kSmallHeight);
            camera_->OpenDevice(camera_->Device(settings.DeviceIdx).position);
            view_.SetFrameSize(CaptureConst::kSmallWidth, CaptureConst::kSmallHeight);
            if (view_.MakeCurrent())
                view_.CreateVideoTexture(true);
            settings.HighQuality = 0;
        }
    }
    view_.SetSuspended(false);
    view_.StartRenderTimer(RenderConst::kRenderPeriodMs);
}

void CHostFrame::OnCommand(wxCommandEvent& event)
{
    const int effect = view_.GetEffect();
    switch (event.GetId()) {
    case ID_PREVIOUS_EFFECT:
        // Stepping wraps around: back from effect 0 goes to kEffectCount - 1, and forward from the
        // last effect goes to 0.
        view_.SetEffect(effect > 0 ? effect - 1 : kEffectCount - 1);
        break;
    case ID_NEXT_EFFECT:
        view_.SetEffect(effect < kEffectCount - 1 ? effect + 1 : 0);
        break;
    case ID_FULL_SCREEN:
        ToggleFullScreen();
        break;
    case ID_COUNTDOWN:
        view_.StartCountdown();
        break;
    default:
        event.Skip();
    }
}

void CHostFrame::ToggleFullScreen()
{
    // Rendering is suspended and both timers are stopped while the view switches, then restarted
    // at the normal period.
    view_.SetSuspended(true);
    view_.StopTimer(RenderConst::kRenderTimerId);
    view_.StopTimer(RenderConst::kUnfreezeTimerId);
    if (fullScreen_)
        view_.LeaveFullScreen();
    else
        view_.EnterFullScreen();
    view_.SetSuspended(false);
    view_.StartRenderTimer(RenderConst::kRenderPeriodMs);
    // The flag flips only after the switch, so the branch above reads the state being left.
    fullScreen_ = !fullScreen_;
}

void CHostFrame::OnClose(wxCloseEvent& event)
{
    // Settings are saved first. The camera is stopped and destroyed before the view and the frame
    // buffer it writes into go away. Skip then lets the default close handling destroy the window.
    SaveSettings(AppSettings());
    if (camera_)
        camera_->StopCapture();
    camera_.reset();
    if (fullScreen_)
        ToggleFullScreen();
    event.Skip();
}

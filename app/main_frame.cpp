#include "app/main_frame.h"

#include "app/app_constants.h"
#include "app/command_table.h"
#include "app/display_loss.h"
#include "app/folder_picker.h"
#include "app/help_book.h"
#include "app/key_lists.h"
#include "app/main_form_layout.h"
#include "app/main_form_view.h"
#include "app/quit_request.h"
#include "app/window_placement.h"
#include "app/recording_control.h"
#include "base/message_box.h"
#include "base/settings_store.h"
#include "capture/camera.h"
#include "capture/capture_constants.h"
#include "capture/capture_state.h"
#include "capture/gst_capture_framework.h"
#include "controls/scaled_art.h"
#include "resources/resource_ids.h"
#include "resources/resource_store.h"

#include <wx/app.h>
#include <wx/iconbndl.h>

#include <new>

using namespace AppConst;

namespace {

CaptureSize StandardCaptureSize(bool highQuality)
{
    if (highQuality)
        return {CaptureConst::kLargeWidth, CaptureConst::kLargeHeight};
    return {CaptureConst::kSmallWidth, CaptureConst::kSmallHeight};
}

} // namespace

MainFrameServices MainFrameServices::Default()
{
    MainFrameServices services;
    services.startCaptureFramework = InitCaptureFramework;
    services.makeCaptureFramework = CreateGstCaptureFramework;
    return services;
}

CMainFrame::CMainFrame(MainFrameServices services)
    : wxFrame(nullptr, wxID_ANY, kTitle, wxDefaultPosition, wxSize(kFrameWidth, kFrameHeight),
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX),
      services_(std::move(services))
{
    SetBackgroundColour(*wxBLACK);
    // A window manager places a window by the size it has when it first
    // appears. The toolkit would first show it at 2 x 1 while it asks the
    // window manager for the size of its frame, and the window would grow
    // from wherever that tiny window was put (mostly off the screen). Shown
    // at its full size at once, it is placed whole; its frame then adds to it.
    m_deferShow = false;
    SetMenuBar(Commands().MakeMenuBar());
    // The fixed outer size was the form, the menu bar and a desktop's frame
    // together; here the window manager's frame comes outside the window, so
    // the window holds the form and the menu bar exactly (no black strips
    // right of and below the form).
    SetClientSize(kFormWidth, kMinClientHeight);
    const wxAcceleratorTable accelerators = Commands().MakeAccelerators();
    SetAcceleratorTable(accelerators);
    // Keys typed in the full-screen view reach the same commands.
    view_.SetAccelerators(accelerators, this);
    // The keys the full-screen help lines remind of.
    view_.SetHelpLines(FullScreenHelpLines(Commands()));
    // Closing the full-screen window (Alt+F4) ends the program, as closing
    // the main window does.
    view_.SetFullScreenCloseRequest([] { RequestQuit(); });
    EndOnDesktopClose(*this);
    // The display gone (a logout), the program ends at once: the recording
    // and the settings are seen to first, without a window.
    SetDisplayLossLastWords([this] {
        if (recording_)
            recording_->EndForClosing();
        settings_.Save();
    });

    Bind(wxEVT_ACTIVATE, &CMainFrame::OnActivate, this);
    Bind(wxEVT_SHOW, &CMainFrame::OnShow, this);
    Bind(wxEVT_SET_FOCUS, &CMainFrame::OnSetFocus, this);
    // The form keeps its own size: the frame does not stretch it over the client area.
    Bind(wxEVT_SIZE, [](wxSizeEvent&) {});
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    BindCommands();
    frameGateTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Feed(ViewState::Event::FrameGateOpened); });
    startUpTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { StartUp(); });
    glReadyTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnGLReadyPoll(); });
    startUpPictureTimer_.Bind(wxEVT_TIMER,
                              [this](wxTimerEvent&) { Feed(ViewState::Event::StartUpPictureTimeUp); });
    cameraWatchTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnCameraWatch(); });
    cameraMessageTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowCameraMessages(); });
    // The view tells the window when it takes frames again; the window tells
    // the snapshot sequence.
    view_.SetFreezeListener(this);
}

CMainFrame::~CMainFrame()
{
    SetDisplayLossLastWords(nullptr);
    frameGateTimer_.Stop();
    startUpTimer_.Stop();
    glReadyTimer_.Stop();
    startUpPictureTimer_.Stop();
    cameraWatchTimer_.Stop();
    cameraMessageTimer_.Stop();
    view_.SetFreezeListener(nullptr);
    // Normally gone since close; a frame destroyed without closing (a failed
    // creation) still stops the camera before its buffer goes.
    if (camera_)
        camera_->StopCapture();
    camera_.reset();
    frameBuffer_.reset();
    help_.reset();
}

// ---------------------------------------------------------------- creation

bool CMainFrame::CreateContents()
{
    settings_.Load();
    viewState_.SetAutoFullScreen(settings_.AutoFullScreen());
    const bool created = CreateFrameContents();
    help_ = std::make_unique<CHelpBook>(this);
    return created;
}

bool CMainFrame::CreateFrameContents()
{
    frameBuffer_.reset(new (std::nothrow) std::uint8_t[CaptureConst::kFrameBufferBytes]());
    if (!frameBuffer_)
        return false;

    if (!form_) {
        form_ = new CMainFormView;
        if (!form_->Create(this, settings_)) {
            delete form_;
            form_ = nullptr;
            return false;
        }
    }

    std::unique_ptr<ICaptureFramework> framework =
        services_.makeCaptureFramework ? services_.makeCaptureFramework() : nullptr;
    if (!framework) {
        ShowMessage(kMsgCameraClassFailed, MessageIcon::Exclamation, kMessageCaption, this);
        return false;
    }
    const CaptureSize size = StandardCaptureSize(settings_.HighQuality());
    // Frames go through the link, which passes them on once the start-up is over.
    camera_ = std::make_unique<CCamera>(std::move(framework), &cameraLink_, &cameraLink_, frameBuffer_.get(),
                                        CaptureConst::kFrameBufferBytes, size.width, size.height);
    // Frames that came before the view's first set-up would replace its
    // start-up picture at once: the view takes none until the start-up ends.
    ApplyViewOrders(viewState_.Now());

    form_->SetGLView(&view_);
    form_->SetPictureGate([this] { return IsCameraLive(); });
    form_->SetSnapshotHeldListener([this] { Feed(ViewState::Event::SnapshotHeld); });
    // A failing camera ends a recording through the camera watch, which says
    // so in its one message (main_frame_camera.cpp).
    recording_ = std::make_unique<CRecordingControl>(*this, view_, [this] { return form_; }, nullptr);
    folderPicker_ = std::make_unique<CFolderPicker>(this);
    UseDefaultSaveFolderIfEmpty(settings_, *folderPicker_);
    form_->Bind(wxEVT_PAINT, &CMainFrame::OnFormPaint, this);
    form_->SetFocus();
    form_->StartPreviewTimer();
    return true;
}

void CMainFrame::InitialUpdate()
{
    if (!form_)
        return;
    // A screen too small for the form shows it smaller as a whole.
    const double scale = FormLayout::ScaleToFit(ClientRoomOnPointerMonitor(*this));
    form_->OnInitialUpdate(scale);
    if (scale != 1.0)
        SetClientSize(ScaledLength(kFormWidth, scale), ScaledLength(kMinClientHeight, scale));
    Feed(ViewState::Event::FormLaidOut);
}

CMainFrame* CreateMainWindow(MainFrameServices services, bool show)
{
    auto* frame = new CMainFrame(std::move(services));
    if (!frame->CreateContents()) {
        frame->Destroy();
        if (wxTheApp)
            wxTheApp->ExitMainLoop();
        return nullptr;
    }
    frame->InitialUpdate();
    frame->SetIcons(LoadIconResource(ResourceId::kMainIcon));
    if (wxTheApp)
        wxTheApp->SetTopWindow(frame);
    CentreOnPointerMonitor(*frame);
    if (show) {
        frame->Show();
        frame->Update();
    }
    return frame;
}

// ---------------------------------------------------------------- start-up

void CMainFrame::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    RequestStartUp();
}

void CMainFrame::OnShow(wxShowEvent& event)
{
    event.Skip();
    // A desktop without a window manager activates nothing: start once the
    // window is up all the same.
    if (event.IsShown())
        RequestStartUp();
}

void CMainFrame::OnFormPaint(wxPaintEvent& event)
{
    event.Skip();
    if (!viewState_.FormPainted())
        Feed(ViewState::Event::FormPainted);
}

void CMainFrame::RequestStartUp() { Feed(ViewState::Event::StartUpAsked); }

void CMainFrame::OnSetFocus(wxFocusEvent& event)
{
    if (form_)
        form_->SetFocus();
    else
        event.Skip();
}

void CMainFrame::StartUp()
{
    startUpTimer_.Stop();
    if (!(Feed(ViewState::Event::StartUpDue).starts & ViewState::Start::kStartUpWork))
        return;

    const wxSize window = GetSize();
    const wxSize client = GetClientSize();
    const double scale = form_ ? form_->Scale() : 1.0;
    const int minClientHeight = ScaledLength(kMinClientHeight, scale);
    if (client.y < minClientHeight)
        SetSize(0, 0, ScaledLength(kFrameWidth, scale), window.y - client.y + minClientHeight);

    if (!services_.startCaptureFramework || !services_.startCaptureFramework()) {
        ShowMessage(kMsgCaptureInitFailed, MessageIcon::Exclamation, kMessageCaption, this);
        Feed(ViewState::Event::CaptureFrameworkFailed);
        return;
    }

    MorfelloSettings& settings = settings_.Values();
    const int count = camera_->EnumerateDevices();
    if (count <= 0) {
        Feed(ViewState::Event::NoCameraFound);
        SetUpGLView();
        WaitForGLReady();
        return;
    }

    // A stored row that no longer exists (fewer cameras, or a damaged value)
    // falls back to the first camera.
    if (settings.DeviceIdx >= count || settings.DeviceIdx < 0)
        settings.DeviceIdx = 0;
    camera_->OpenDevice(camera_->Device(settings.DeviceIdx).position);
    camera_->SetWantedKey(camera_->Device(settings.DeviceIdx).key);
    int width = 0, height = 0;
    camera_->GetSize(width, height);
    camera_->State().SetCaptureSize(width, height);
    if (width == CaptureConst::kSmallWidth)
        settings.HighQuality = 0;
    // A message box about the camera runs the event loop: the window may
    // have been closed meanwhile.
    if (viewState_.Closing())
        return;
    Feed(ViewState::Event::CameraOpened);
    SetUpGLView();
    WaitForGLReady();
}

void CMainFrame::SetUpGLView()
{
    view_.SetNoStartPicture(settings_.NoLogo());
    const CaptureSize size = camera_->State().GetCaptureSize();
    view_.SetFrameSize(size.width, size.height);
    wxWindow* videoArea = form_->VideoArea();
    const wxRect video = form_->VideoRect();
    videoArea->SetSize(video);
    view_.CreateViewWindow(wxRect(video.GetSize()), videoArea, form_, false);
}

void CMainFrame::WaitForGLReady()
{
    if (view_.MakeCurrent()) {
        OnGLReady();
        return;
    }
    glReadyWaitedMs_ = 0;
    glReadyTimer_.Start(kGLReadyPollMs);
}

void CMainFrame::OnGLReadyPoll()
{
    glReadyWaitedMs_ += kGLReadyPollMs;
    // Without a GL display the view never gets ready: go on without it.
    if (!view_.MakeCurrent() && glReadyWaitedMs_ < kGLReadyWaitLimitMs)
        return;
    glReadyTimer_.Stop();
    OnGLReady();
}

void CMainFrame::OnGLReady()
{
    if (viewState_.Closing())
        return;
    if (viewState_.GetStage() == ViewState::Stage::WaitingForGL) {
        // The view has tested the video texture in its first set-up.
        MorfelloSettings& settings = settings_.Values();
        if (settings.HighQuality) {
            // The view falls back to 320 x 240 frames by itself when the display
            // adapter cannot hold the large video texture; the camera follows.
            const CaptureSize size = camera_->State().GetCaptureSize();
            if (view_.GetFrameSize().x != size.width) {
                // The whole chain again at 320 x 240, the view following.
                camera_->RestartSelected(settings.DeviceIdx, false);
                settings.HighQuality = 0;
            }
        }
        Feed(IsCameraLive() ? ViewState::Event::CameraLive : ViewState::Event::CameraNotLive);
    }
    Feed(ViewState::Event::GLReady);
}

// ---------------------------------------------------------------- close

void CMainFrame::OnClose(wxCloseEvent& event)
{
    // The view takes and draws nothing more, and nothing more starts.
    Feed(ViewState::Event::Closing);
    frameGateTimer_.Stop();
    startUpTimer_.Stop();
    glReadyTimer_.Stop();
    startUpPictureTimer_.Stop();
    cameraWatchTimer_.Stop();
    cameraMessageTimer_.Stop();

    // A recording gets its last pictures and is ended properly while the
    // view it draws from is still there.
    if (recording_)
        recording_->EndForClosing();
    settings_.Save();
    if (camera_)
        camera_->StopCapture();
    folderPicker_.reset();

    // The full-screen window is not inside the form: bring the view home
    // first, so that it goes with the form.
    if (viewState_.FullScreen()) {
        Feed(ViewState::Event::FullScreenSwitchBegins);
        view_.LeaveFullScreen();
        Feed(ViewState::Event::FullScreenSwitchEnds);
    }
    // None of the view's timers may fire once the form it reports to is gone.
    view_.StopAllTimers();
    if (form_) {
        // Pictures still being written are finished, and any that failed
        // reported, before their strip and messages' owner go.
        form_->FinishSavingPictures();
        form_->Destroy();
        form_ = nullptr;
    }
    camera_.reset();
    event.Skip(); // the frame window goes, and with it the program
}

// CMainFrame: the program's main window. It owns the main form, the OpenGL
// view, the camera, the folder picker and the frame buffer the camera writes
// into, and it answers every command of the menu and the accelerators.
//
// Life of the window:
//   creation     settings read, capture size from HighQuality, frame buffer,
//                form, camera, folder picker, help; the effect previews start;
//   start-up     once, at the first activation (or, where the desktop
//                activates nothing, once the window is shown), as soon as the
//                form has been drawn once (so the window is there while the
//                camera opens, which can take a second): the capture
//                framework, the device list, the chosen camera, the GL view in
//                the form's video area, the fall-backs to 320 x 240, then the
//                render timer. With AutoFullScreen set, the window then
//                switches to full screen, as soon as the GL view has drawn
//                its first set-up (the switch replaces a window that must
//                exist);
//   the picture  what the view shows and why (start-up picture, camera,
//                still, black with the banner) is the view state machine's
//                (view_state_machine.h): the window feeds it what happens and
//                applies its orders (main_frame_view_state.cpp); recordings
//                an earlier run left unfinished are mended once the camera
//                runs (CRecordingControl);
//   close        settings written, camera stopped, picker and form deleted, then
//                the camera; the frame buffer goes last, with the frame. A
//                lost display skips all that but the recording and the
//                settings (display_loss.h).
//
// Commands: every menu item and every key is a row of the command table
// (main_commands.cpp), which says what answers it and when it is enabled or
// checked. A command whose rule disables it is ignored, whether it comes from
// the menu or from a key.
#pragma once

#include "app/camera_view_link.h"
#include "app/program_settings.h"
#include "app/view_state_machine.h"
#include "base/message_box.h"
#include "capture/capture_framework.h"
#include "render/gl_view.h"

#include <wx/frame.h>
#include <wx/timer.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class CCamera;
class CCommandTable;
class CFolderPicker;
class CHelpBook;
class CMainFormView;
class CRecordingControl;

// What the frame takes from its surroundings; tests replace parts of it.
struct MainFrameServices {
    // Starts the capture framework for this thread: false is reported as
    // "Error with CoInitialize!" and the program stays without rendering.
    std::function<bool()> startCaptureFramework;
    // Makes the camera's capture framework.
    std::function<std::unique_ptr<ICaptureFramework>()> makeCaptureFramework;

    // GStreamer with its device monitor.
    static MainFrameServices Default();
};

class CMainFrame : public wxFrame, private IFreezeListener {
public:
    explicit CMainFrame(MainFrameServices services = MainFrameServices::Default());
    ~CMainFrame() override;

    // The creation steps (settings, capture size, contents, help). False when
    // the window cannot work; the caller then ends the program.
    bool CreateContents();
    // The form's first update (its layout); called once after creation.
    void InitialUpdate();

    // --- Commands (also reachable as menu commands) ---
    void ToggleFullScreen();
    void ToggleHighQuality();
    bool IsCommandEnabled(int id) const;
    // A picture countdown is running (the snapshot sequence's).
    bool CountdownRunning() const;
    bool IsCommandChecked(int id) const;
    // A video is being recorded; a stopped one is still finishing its file.
    bool IsRecording() const;
    bool IsRecordingEnding() const;
    // A camera delivers pictures: Photo, Space and Print have something to take.
    bool IsCameraLive() const;
    // The table the menu bar, the keys and the command handlers are made from.
    static const CCommandTable& Commands();

    // --- State, for tests and benchmarks ---
    CGLView& View() { return view_; }
    CMainFormView* Form() const { return form_; }
    CCamera* Camera() const { return camera_.get(); }
    CFolderPicker* FolderPicker() const { return folderPicker_.get(); }
    CHelpBook* Help() const { return help_.get(); }
    CRecordingControl* Recording() const { return recording_.get(); }
    const std::uint8_t* FrameBuffer() const { return frameBuffer_.get(); }
    bool IsStartUpDone() const { return viewState_.StartUpDone(); }
    // The start-up has finished its work (or stopped for good).
    bool IsStartUpFinished() const { return viewState_.StartUpFinished(); }
    bool IsFullScreen() const { return viewState_.FullScreen(); }
    // What the view shows and why.
    const CViewStateMachine& ViewStateMachine() const { return viewState_; }
    // The form has been laid out; camera frames are let in a moment later.
    bool IsFramesAcceptedPending() const { return frameGateTimer_.IsRunning(); }
    bool PictureDelay() const { return settings_.PictureDelay(); }
    bool HighQuality() const { return settings_.HighQuality(); }
    // The settings while the program runs; the window is their one owner.
    CProgramSettings& Settings() { return settings_; }
    bool ZoomBoost() const { return zoomBoost_; }

private:
    bool CreateFrameContents();
    void StartUp();
    void SetUpGLView();
    void WaitForGLReady();
    void OnGLReadyPoll();
    void OnGLReady();
    // The camera's reactions (main_frame_camera.cpp): its failures, cameras
    // coming and going, and what the view is told of them.
    void OnCameraWatch();
    // The watch's messages are shown one box at a time, after the watch and
    // outside its timer: while a box is up the watch goes on (a camera
    // plugged back starts at once), and what it finds meanwhile is shown
    // when the box closes.
    void ShowCameraMessage(const std::string& text, MessageIcon icon);
    void ShowCameraMessages();

    // The view state machine (main_frame_view_state.cpp): an event in, its
    // orders applied to the view, the camera link, the capture state and the
    // timers, and what they start run.
    ViewState::Orders Feed(ViewState::Event event);
    void ApplyViewOrders(const ViewState::Orders& orders);
    void RunEnds(unsigned starts);
    void RunStarts(unsigned starts);
    // IFreezeListener: the view takes frames again; the snapshot sequence
    // (the Photo button's owner) hears of it too.
    void OnFreezeEnded() override;
    void OnViewGone() override {}

    bool TryBefore(wxEvent& event) override;
    void OnActivate(wxActivateEvent& event);
    void OnShow(wxShowEvent& event);
    void OnFormPaint(wxPaintEvent& event);
    void RequestStartUp();
    void OnSetFocus(wxFocusEvent& event);
    void OnClose(wxCloseEvent& event);
    // Binds every command of the table to its handler and rules.
    void BindCommands();

    // The handlers of the command table (main_frame_commands.cpp).
    void OnPhoto();
    void OnPrint();
    void OnPrinterSetup();
    void OnExit();
    void OnPreviousEffect();
    void OnNextEffect();
    void OnOpenSavedImagesFolder();
    void OnOpenSavedVideosFolder();
    void OnZoomBoost();
    void OnPictureDelay();
    void OnCameraOptions();
    void OnVideoSettings();
    void OnHelpContents();
    void OnKeyboardShortcuts();
    void OnCheckForUpdates();
    void OnVisitWebSite();
    void OnAbout();
    void OnRecordVideo();

    MainFrameServices services_;
    CProgramSettings settings_;
    CMainFormView* form_ = nullptr;
    CGLView view_;
    CViewStateMachine viewState_;
    // The orders last applied.
    ViewState::Orders viewOrders_;
    CGLViewCameraLink cameraLink_{view_, [this](bool paused) {
                                      Feed(paused ? ViewState::Event::CameraPaused : ViewState::Event::CameraResumed);
                                  }};
    std::unique_ptr<CCamera> camera_;
    // After the view, which it draws its pictures from.
    std::unique_ptr<CRecordingControl> recording_;
    bool zoomBoost_ = false;

    // The shared frame buffer: exists before the camera and goes after it.
    std::unique_ptr<std::uint8_t[]> frameBuffer_;
    std::unique_ptr<CFolderPicker> folderPicker_;
    std::unique_ptr<CHelpBook> help_;

    int openMenus_ = 0;
    wxTimer frameGateTimer_;
    wxTimer startUpTimer_;
    wxTimer glReadyTimer_;
    wxTimer startUpPictureTimer_;
    wxTimer cameraWatchTimer_;
    wxTimer cameraMessageTimer_;
    // OnCameraWatch is running (a camera's opening may show a message box,
    // which runs the event loop).
    bool watchingCamera_ = false;
    // The watch's messages not shown yet, and whether one is up.
    struct CameraMessage {
        std::string text;
        MessageIcon icon;
    };
    std::deque<CameraMessage> cameraMessages_;
    bool showingCameraMessage_ = false;
    int glReadyWaitedMs_ = 0;
};

// The instance initialisation: makes the main window, creates its contents,
// lays out the form, sets the icons and shows it. Null (after ending the
// program's loop) when the window cannot be made.
CMainFrame* CreateMainWindow(MainFrameServices services = MainFrameServices::Default(), bool show = true);

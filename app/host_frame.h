// A small window that shows the effect view at 640x480 with the live camera
// chosen in the settings (or the no-camera banner): Left and Right change the
// effect, Esc switches full screen, Space shows the countdown.
#pragma once

#include "app/camera_view_link.h"
#include "render/gl_view.h"

#include <wx/frame.h>
#include <wx/timer.h>

#include <cstdint>
#include <memory>
#include <vector>

class CCamera;

class CHostFrame : public wxFrame {
public:
    CHostFrame();
    ~CHostFrame() override;

    CGLView& View() { return view_; }

private:
    void StartUp();
    void SetUpView(int width, int height);
    void OnCommand(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void ToggleFullScreen();

    // Declared in this order so the camera stops before the view and the frame
    // buffer it writes into go away.
    CGLView view_;
    CGLViewCameraLink cameraLink_{view_};
    std::vector<std::uint8_t> frameBuffer_;
    std::unique_ptr<CCamera> camera_;
    wxWindow* videoArea_ = nullptr;
    bool started_ = false;
    bool fullScreen_ = false;
};

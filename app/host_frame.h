// A small window that shows the effect view at 640x480 with a moving test
// picture: Left and Right change the effect, Esc switches full screen, Space
// shows the countdown.
#pragma once

#include "render/gl_view.h"

#include <wx/frame.h>
#include <wx/timer.h>

#include <cstdint>
#include <vector>

class CHostFrame : public wxFrame {
public:
    CHostFrame();
    ~CHostFrame() override;

    CGLView& View() { return view_; }

private:
    void StartView();
    void OnCommand(wxCommandEvent& event);
    void OnFrameTimer(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);
    void ToggleFullScreen();

    CGLView view_;
    wxWindow* videoArea_ = nullptr;
    std::vector<std::uint8_t> frameBuffer_;
    wxTimer frameTimer_;
    int tick_ = 0;
    bool started_ = false;
    bool fullScreen_ = false;
};

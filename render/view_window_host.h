// The windows the view draws into, and the GL context they share.
//
// The view's canvas lives either inside the main form's video area or alone in
// a full-screen frame over the whole display the main form is on, where it
// takes the largest 4:3 part of the screen, centred, the frame's black
// around it (base/four_by_three_area.h). While it is there, the frame owns the
// program's boxes and dialogs (base/dialog_owner.h). Switching
// between the two replaces the canvas; the one context outlives the canvases,
// so the textures survive the switch.
#pragma once

#include <wx/accel.h>
#include <wx/event.h>
#include <wx/gdicmn.h>

#include <functional>
#include <memory>

class CGLView;
class CGLViewWindow;
class wxFrame;
class wxGLContext;
class wxWindow;

class CViewWindowHost {
public:
    // view receives the canvases' window events.
    explicit CViewWindowHost(CGLView& view);
    ~CViewWindowHost();
    CViewWindowHost(const CViewWindowHost&) = delete;
    CViewWindowHost& operator=(const CViewWindowHost&) = delete;

    // A canvas inside parent at rect; parent is resized to the rectangle's
    // size. mainForm, when given, is the window whose display full screen covers.
    void CreateWindowed(const wxRect& rect, wxWindow* parent, wxWindow* mainForm);
    // A canvas in a borderless frame of its own covering rect, raised and
    // focused; the canvas takes the frame's largest 4:3 part.
    void CreateFullScreen(const wxRect& rect);
    void DestroyWindows();
    // The geometry of the display the main form (or the video area) is on.
    wxRect FullScreenRect() const;
    wxWindow* Parent() const { return parent_; }

    // Keys typed in the full-screen frame go through this table to commandTarget,
    // so the program's shortcuts work whichever of its windows has the focus.
    void SetAccelerators(const wxAcceleratorTable& table, wxEvtHandler* commandTarget);
    // What the desktop's close of the full-screen frame (Alt+F4, a taskbar)
    // asks for. The frame itself stays: only the view takes it down, so that
    // the view never points at a window that is gone.
    void SetCloseRequest(std::function<void()> onCloseRequest) { onCloseRequest_ = std::move(onCloseRequest); }

    CGLViewWindow* Window() const { return window_; }
    bool IsFullScreen() const { return fullScreenFrame_ != nullptr; }
    // The canvas tells when it goes.
    void OnWindowDestroyed(CGLViewWindow* window);

    // Makes the context on the first call (it fits every canvas of the
    // program) and makes it current on the canvas; false when it cannot be.
    bool SetUpContext();
    // Makes the context current on the canvas; false without a realised canvas or a context.
    bool MakeCurrent();
    void SwapBuffers();
    // The context goes last, after every GL object of the view.
    void ReleaseContext();

private:
    void OnFullScreenClose(wxCloseEvent& event);
    void OnFullScreenDestroyed(wxWindowDestroyEvent& event);
    void OnFullScreenSize(wxSizeEvent& event);
    // The full-screen frame no longer owns the program's dialogs.
    void StopCovering();

    CGLView& view_;
    CGLViewWindow* window_ = nullptr;
    wxFrame* fullScreenFrame_ = nullptr;
    wxWindow* parent_ = nullptr;
    wxWindow* mainForm_ = nullptr;
    std::unique_ptr<wxGLContext> context_;
    std::unique_ptr<wxAcceleratorTable> accelerators_;
    wxEvtHandler* commandTarget_ = nullptr;
    std::function<void()> onCloseRequest_;
};

/*
 * Makes and destroys the windows the GL view draws in: a canvas inside a parent, or a borderless
 * full-screen frame holding a canvas in the area FourByThreeArea gives. It also owns the one GL
 * context, made on the first canvas. The full-screen frame passes accelerator commands to a
 * command target, vetoes closes the user can cancel in favour of a callback, and repositions the
 * canvas as it is resized. The handlers are unbound and the pointers cleared before the frame
 * goes, because it is destroyed later, at idle time.
 */
#include "render/view_window_host.h"

#include "base/dialog_owner.h"
#include "base/four_by_three_area.h"
#include "render/gl_view_window.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

namespace {

// Where the picture goes in a full screen of this size.
wxRect FourByThreeRect(const wxSize& screen)
{
    const PictureArea area = FourByThreeArea(screen.x, screen.y);
    return wxRect(area.x, area.y, area.width, area.height);
}

} // namespace

CViewWindowHost::CViewWindowHost(CGLView& view) : view_(view) {}

CViewWindowHost::~CViewWindowHost()
{
    DestroyWindows();
    ReleaseContext();
}

void CViewWindowHost::CreateWindowed(const wxRect& rect, wxWindow* parent, wxWindow* mainForm)
{
    // A null mainForm keeps the earlier one, which FullScreenRect prefers when choosing the
    // display.
    if (mainForm)
        mainForm_ = mainForm;
    parent_ = parent;
    window_ = new CGLViewWindow(view_, parent, rect.GetPosition(), rect.GetSize());
    window_->NotifyIfRealized();
    parent->SetSize(rect.GetWidth(), rect.GetHeight());
}

void CViewWindowHost::CreateFullScreen(const wxRect& rect)
{
    wxWindow* owner = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    fullScreenFrame_ = new wxFrame(owner, wxID_ANY, "Morfello", rect.GetPosition(), rect.GetSize(),
                                   wxBORDER_NONE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR);
    fullScreenFrame_->SetBackgroundColour(*wxBLACK);
    // Accelerators given before the frame exists are applied here; SetAccelerators covers a frame
    // that already exists.
    if (accelerators_)
        fullScreenFrame_->SetAcceleratorTable(*accelerators_);
    // Menu events from the accelerators go to the command target; with none set they are dropped.
    fullScreenFrame_->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        if (commandTarget_)
            commandTarget_->ProcessEvent(event);
    });
    fullScreenFrame_->Bind(wxEVT_CLOSE_WINDOW, &CViewWindowHost::OnFullScreenClose, this);
    fullScreenFrame_->Bind(wxEVT_DESTROY, &CViewWindowHost::OnFullScreenDestroyed, this);
    fullScreenFrame_->Bind(wxEVT_SIZE, &CViewWindowHost::OnFullScreenSize, this);
    const wxRect picture = FourByThreeRect(rect.GetSize());
    window_ = new CGLViewWindow(view_, fullScreenFrame_, picture.GetPosition(), picture.GetSize());
    SetCoveringWindow(fullScreenFrame_);
    fullScreenFrame_->ShowFullScreen(true, wxFULLSCREEN_ALL);
    fullScreenFrame_->Show();
    fullScreenFrame_->Raise();
    window_->NotifyIfRealized();
    window_->SetFocus();
}

void CViewWindowHost::DestroyWindows()
{
    if (window_) {
        // The member is cleared before Destroy, so nothing here reaches the window once it is
        // going.
        CGLViewWindow* window = window_;
        window_ = nullptr;
        window->Destroy();
    }
    if (fullScreenFrame_) {
        // The frame goes later, at idle time, perhaps after this host.
        fullScreenFrame_->Unbind(wxEVT_CLOSE_WINDOW, &CViewWindowHost::OnFullScreenClose, this);
        fullScreenFrame_->Unbind(wxEVT_DESTROY, &CViewWindowHost::OnFullScreenDestroyed, this);
        fullScreenFrame_->Unbind(wxEVT_SIZE, &CViewWindowHost::OnFullScreenSize, this);
        StopCovering();
        fullScreenFrame_->Destroy();
        fullScreenFrame_ = nullptr;
    }
}

void CViewWindowHost::StopCovering()
{
    // Clears the covering window only if it is still this frame.
    if (CoveringWindow() == fullScreenFrame_)
        SetCoveringWindow(nullptr);
}

void CViewWindowHost::OnFullScreenSize(wxSizeEvent&)
{
    // Not passed on: the frame's own handler would stretch its one child,
    // the canvas, over the whole screen. The window manager sizes the frame
    // some time after it was made, so the picture's place follows its size.
    if (window_ && fullScreenFrame_)
        window_->SetSize(FourByThreeRect(fullScreenFrame_->GetClientSize()));
}

void CViewWindowHost::OnFullScreenClose(wxCloseEvent& event)
{
    // A close that cannot be vetoed is let through.
    if (!event.CanVeto()) {
        event.Skip(); // the frame goes; OnFullScreenDestroyed forgets it
        return;
    }
    // The frame stays; the owner decides through onCloseRequest_.
    event.Veto();
    if (onCloseRequest_)
        onCloseRequest_();
}

void CViewWindowHost::OnFullScreenDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Only the current frame is forgotten; an older frame destroyed after a new one was made does
    // not clear the new pointer.
    if (event.GetEventObject() == fullScreenFrame_) {
        StopCovering();
        fullScreenFrame_ = nullptr;
    }
}

void CViewWindowHost::OnWindowDestroyed(CGLViewWindow* window)
{
    if (window == window_)
        window_ = nullptr;
}

wxRect CViewWindowHost::FullScreenRect() const
{
    wxWindow* reference = mainForm_ ? mainForm_ : parent_;
    // With no reference window, or one on no display, the first display is used.
    int index = reference ? wxDisplay::GetFromWindow(reference) : 0;
    if (index == wxNOT_FOUND)
        index = 0;
    return wxDisplay(static_cast<unsigned>(index)).GetGeometry();
}

void CViewWindowHost::SetAccelerators(const wxAcceleratorTable& table, wxEvtHandler* commandTarget)
{
    // A copy is kept so that frames made later get the same table.
    accelerators_ = std::make_unique<wxAcceleratorTable>(table);
    commandTarget_ = commandTarget;
    if (fullScreenFrame_)
        fullScreenFrame_->SetAcceleratorTable(table);
}

bool CViewWindowHost::SetUpContext()
{
    // The context is made once, on the first window, and later windows reuse it.
    if (!context_)
        context_ = std::make_unique<wxGLContext>(window_);
    return context_->IsOK() && MakeCurrent();
}

bool CViewWindowHost::MakeCurrent()
{
    // False until the window is realized; a context cannot be made current on it before that.
    if (!window_ || !context_ || !window_->IsRealized())
        return false;
    return context_->SetCurrent(*window_);
}

void CViewWindowHost::SwapBuffers()
{
    if (window_)
        window_->SwapBuffers();
}

void CViewWindowHost::ReleaseContext() { context_.reset(); }

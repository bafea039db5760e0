/*
 * Turns the canvas's creation, size and paint events into calls on the CGLView it was given. The
 * view hears once when the native window exists, and again when the canvas is destroyed. Sizes go
 * out in real pixels, with whether the top-level window is minimised; painting draws nothing.
 */
#include "render/gl_view_window.h"

#include "render/gl_view.h"

#include <wx/dcclient.h>
#include <wx/toplevel.h>

CGLViewWindow::CGLViewWindow(CGLView& view, wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxGLCanvas(parent, Attributes(), wxID_ANY, pos, size, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS,
                 "OpenGL"),
      view_(view)
{
    // Nothing erases the background before a paint, so a resize does not flash between render
    // ticks.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_CREATE, &CGLViewWindow::OnCreate, this);
    Bind(wxEVT_SIZE, &CGLViewWindow::OnSize, this);
    Bind(wxEVT_PAINT, &CGLViewWindow::OnPaint, this);
}

CGLViewWindow::~CGLViewWindow()
{
    view_.OnWindowDestroyed(this);
}

const wxGLAttributes& CGLViewWindow::Attributes()
{
    static const wxGLAttributes attributes = [] {
        wxGLAttributes a;
        a.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
        return a;
    }();
    return attributes;
}

void CGLViewWindow::NotifyIfRealized()
{
    // OnCreate and this method share realized_, so the view hears of realisation only once,
    // whichever comes first; without a native window there is nothing to report yet.
    if (realized_ || !GetXWindow())
        return;
    realized_ = true;
    view_.OnWindowRealized(this);
}

void CGLViewWindow::OnCreate(wxWindowCreateEvent& event)
{
    event.Skip();
    if (event.GetWindow() != this || realized_)
        return;
    realized_ = true;
    view_.OnWindowRealized(this);
}

wxSize CGLViewWindow::PhysicalClientSize() const
{
    const wxSize logical = GetClientSize();
    const double scale = GetContentScaleFactor();
    // At a scale of 1.5, a 640x480 client area gives 960x720.
    return wxSize(wxRound(logical.x * scale), wxRound(logical.y * scale));
}

void CGLViewWindow::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize size = PhysicalClientSize();
    const wxWindow* top = wxGetTopLevelParent(this);
    const bool minimised = top && static_cast<const wxTopLevelWindow*>(top)->IsIconized();
    view_.OnWindowSize(this, size.x, size.y, minimised);
}

void CGLViewWindow::OnPaint(wxPaintEvent&)
{
    // All drawing comes from the render timer; painting only validates the window.
    wxPaintDC validate(this);
}

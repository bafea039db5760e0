// The canvas window of the OpenGL view. It only passes its window events on to
// CGLView, which outlives it (the canvas is re-created for full screen).
#pragma once

#include <wx/glcanvas.h>

class CGLView;

class CGLViewWindow : public wxGLCanvas {
public:
    CGLViewWindow(CGLView& view, wxWindow* parent, const wxPoint& pos, const wxSize& size);
    ~CGLViewWindow() override;

    // The toolkit may realise the window while it is being constructed, before
    // the creation event can be caught: the view asks once it holds the pointer.
    void NotifyIfRealized();

    // The attributes every canvas of the program uses: one context fits them all.
    static const wxGLAttributes& Attributes();

    bool IsRealized() const { return realized_; }

    // The client area in the GL context's real pixels. The toolkit measures
    // windows in logical pixels, which a display scale (GDK_SCALE=2) makes
    // fewer than the real ones; the viewport and the read-back need these.
    wxSize PhysicalClientSize() const;

private:
    void OnCreate(wxWindowCreateEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);

    CGLView& view_;
    bool realized_ = false;
};

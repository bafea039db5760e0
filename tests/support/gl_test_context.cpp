/*
 * Builds a shown frame holding a double-buffered RGBA GL canvas with a 16-bit depth buffer, puts a
 * context on that canvas, and keeps trying to make the context current while the window comes up
 * on screen. IsCurrent reports whether this ever worked. Teardown drops the context first, then
 * destroys the frame.
 */
#include "support/gl_test_context.h"

#include "support/test_environment.h"

#include <wx/frame.h>
#include <wx/glcanvas.h>

GLTestContext::GLTestContext(int width, int height)
{
    frame_ = new wxFrame(nullptr, wxID_ANY, "GL test context", wxDefaultPosition, wxSize(width, height));
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
    canvas_ = new wxGLCanvas(frame_, attributes, wxID_ANY, wxDefaultPosition, wxSize(width, height));
    frame_->Show();
    context_ = std::make_unique<wxGLContext>(canvas_);
    // The canvas can take the context only once its window exists on the display.
    for (int tries = 0; tries < 100 && !current_; ++tries) {
        // Each try pumps events for 20 ms, so 100 tries give the window about two seconds of event
        // time to be mapped before current_ stays false.
        PumpEvents(20);
        current_ = context_->IsOK() && canvas_->IsShownOnScreen() && canvas_->SetCurrent(*context_);
    }
}

GLTestContext::~GLTestContext()
{
    // The context goes before its canvas's frame, and the events pumped afterwards let the
    // deferred Destroy of the frame actually take place.
    context_.reset();
    if (frame_)
        frame_->Destroy();
    PumpEvents(10);
}

bool GLTestContext::MakeCurrent()
{
    current_ = context_ && context_->IsOK() && canvas_->SetCurrent(*context_);
    return current_;
}

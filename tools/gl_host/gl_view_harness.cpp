/*
 * Hosts a CGLView in a 640x480 panel of a shown frame. Start must run first: it pumps events until
 * the view's context can be made current, then unsuspends and unfreezes the view. Deliver copies
 * pixels into a buffer the harness owns, under the view's frame lock, and passes that buffer to
 * NewFrame. RenderAndRead draws one tick and reads the back buffer.
 */
#include "gl_host/gl_view_harness.h"

#include "gl_host/event_pump.h"

#include <wx/frame.h>
#include <wx/panel.h>

#include <chrono>
#include <cstring>

// The buffer holds 1024x1024 BGR, and Deliver copies no more than that from a larger input.
GLViewHarness::GLViewHarness() : view_(std::make_unique<CGLView>()), frameBuffer_(1024 * 1024 * 3, 0) {}

GLViewHarness::~GLViewHarness()
{
    // The view goes before its parent window, and the last pump lets wx carry out the frame's
    // deferred deletion.
    view_.reset();
    if (frame_)
        frame_->Destroy();
    PumpEvents(20);
}

bool GLViewHarness::Start(int frameWidth, int frameHeight)
{
    frame_ = new wxFrame(nullptr, wxID_ANY, "GL test");
    videoArea_ = new wxPanel(frame_, wxID_ANY, wxPoint(0, 0), wxSize(640, 480));
    frame_->SetClientSize(640, 480);
    frame_->Show();
    PumpEvents(50);
    view_->SetFrameSize(frameWidth, frameHeight);
    view_->CreateViewWindow(wxRect(0, 0, 640, 480), videoArea_, frame_, false);
    // Up to 100 tries with 20 ms pumps, about two seconds, for the window to get a usable GL
    // context.
    for (int i = 0; i < 100 && !view_->MakeCurrent(); ++i)
        PumpEvents(20);
    PumpEvents(50);
    view_->SetSuspended(false);
    view_->Unfreeze();
    return view_->MakeCurrent();
}

void GLViewHarness::Deliver(const std::vector<std::uint8_t>& pixels)
{
    {
        std::lock_guard<std::mutex> hold(view_->FrameLock());
        std::memcpy(frameBuffer_.data(), pixels.data(), std::min(pixels.size(), frameBuffer_.size()));
    }
    const wxSize size = view_->GetFrameSize();
    view_->NewFrame(frameBuffer_.data(), size.x, size.y);
}

std::vector<std::uint8_t> GLViewHarness::RenderAndRead(int& width, int& height)
{
    view_->MakeCurrent();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    view_->RenderTick();
    glFinish();
    return view_->ReadBackBuffer(width, height);
}

std::vector<std::uint8_t> MakeGradientFrame(int width, int height)
{
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels[(static_cast<size_t>(row) * width + x) * 3];
            p[0] = 60;                                                  // blue
            p[1] = static_cast<std::uint8_t>(row * 255 / (height - 1)); // green: bottom 0 .. top 255
            p[2] = static_cast<std::uint8_t>(x * 255 / (width - 1));    // red: left 0 .. right 255
        }
    return pixels;
}

Bgr PixelAt(const std::vector<std::uint8_t>& pixels, int width, int height, int x, int y)
{
    // Rows are padded to a multiple of 4 bytes, so width 3 gives 9 bytes rounded up to 12. Row y
    // counted from the top is stored at height-1-y.
    const int rowBytes = (width * 3 + 3) & ~3;
    const std::uint8_t* p = &pixels[static_cast<size_t>(height - 1 - y) * rowBytes + x * 3];
    return {p[0], p[1], p[2]};
}

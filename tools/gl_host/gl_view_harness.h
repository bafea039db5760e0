// A CGLView in a real window (under the test display for tests, tools and
// benchmarks), held as the main form holds it, with helpers to feed frames and
// read back what was drawn.
#pragma once

#include "render/gl_view.h"

#include <cstdint>
#include <memory>
#include <vector>

class wxFrame;
class wxWindow;

class GLViewHarness {
public:
    GLViewHarness();
    ~GLViewHarness();

    // Creates the view window at 640x480 for frames of the given size and waits
    // until GL is set up. Returns false when no GL window could be made.
    bool Start(int frameWidth = 640, int frameHeight = 480);

    CGLView& View() { return *view_; }
    wxFrame* Frame() { return frame_; }

    // Delivers a frame as the camera sink does (under the frame lock).
    void Deliver(const std::vector<std::uint8_t>& pixels);
    // Renders one tick into the back buffer and reads it back (bottom-up BGR, rows padded to 4).
    std::vector<std::uint8_t> RenderAndRead(int& width, int& height);

private:
    wxFrame* frame_ = nullptr;
    wxWindow* videoArea_ = nullptr;
    std::unique_ptr<CGLView> view_;
    std::vector<std::uint8_t> frameBuffer_;
};

// A frame whose red channel grows left to right and green channel bottom to
// top (blue fixed), so any sampled pixel tells where in the picture it came from.
std::vector<std::uint8_t> MakeGradientFrame(int width, int height);

// The BGR pixel at (x, y), y counted from the top, of a bottom-up padded picture.
struct Bgr { int b, g, r; };
Bgr PixelAt(const std::vector<std::uint8_t>& pixels, int width, int height, int x, int y);

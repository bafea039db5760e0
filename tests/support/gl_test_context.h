// A current OpenGL context for tests that call GL directly: a small frame
// with a GL canvas, shown on the test display, and a context made current on
// it. Keep one alive for as long as the GL objects made under it are used.
#pragma once

#include <memory>

class wxFrame;
class wxGLCanvas;
class wxGLContext;

class GLTestContext {
public:
    explicit GLTestContext(int width = 64, int height = 64);
    ~GLTestContext();
    GLTestContext(const GLTestContext&) = delete;
    GLTestContext& operator=(const GLTestContext&) = delete;

    // Whether the context could be made current (false without a GL display).
    bool IsCurrent() const { return current_; }
    // Makes it current again (after other code switched contexts).
    bool MakeCurrent();

    wxGLCanvas* Canvas() const { return canvas_; }

private:
    wxFrame* frame_ = nullptr;
    wxGLCanvas* canvas_ = nullptr;
    std::unique_ptr<wxGLContext> context_;
    bool current_ = false;
};

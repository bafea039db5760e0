// GL errors in the trace: each error GL recorded is told with its code and
// what it came after, once; and the view's own drawing makes none, so that
// a debug build's trace holds only errors worth a look.
#include "base/picture.h"
#include "gl_host/gl_view_harness.h"
#include "render/gl_trace.h"
#include "support/gl_test_context.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <GL/gl.h>

#include <string>
#include <vector>

namespace {

// The toolkit's verbose log, caught for the life of the object.
class CaughtLog : public wxLog {
public:
    CaughtLog() : wasVerbose_(wxLog::GetVerbose()), previous_(wxLog::SetActiveTarget(this))
    {
        wxLog::SetVerbose(true);
    }
    ~CaughtLog() override
    {
        wxLog::SetActiveTarget(previous_);
        wxLog::SetVerbose(wasVerbose_);
    }
    std::vector<std::string> lines;

protected:
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override
    {
        lines.push_back(message.utf8_string());
    }

private:
    bool wasVerbose_;
    wxLog* previous_;
};

} // namespace

TEST(GLTraceTest, TellsEachErrorWithItsCodeAndWhatItCameAfter)
{
    GLTestContext gl;
    ASSERT_TRUE(gl.IsCurrent());
    // Start from no error at all, whatever the context's set-up left.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }

    CaughtLog log;
    // Mesa keeps one error at a time (the first), so one call each.
    glEnable(0x7fff); // not a capability
    EXPECT_EQ(TraceGLErrors("setting up the test"), 1);
    glLineWidth(-1.0f);
    EXPECT_EQ(TraceGLErrors("drawing the test's frame"), 1);
    // Read once, an error is gone: the next check tells nothing.
    EXPECT_EQ(TraceGLErrors("a clean frame"), 0);

    const std::vector<std::string> expected = {
        "OpenGL error 0x0500 (invalid enumerant) after setting up the test",
        "OpenGL error 0x0501 (invalid value) after drawing the test's frame",
    };
    EXPECT_EQ(log.lines, expected);
}

// What a debug build checks after the set-up and after each frame, over
// everything the view draws: each effect plain and zoomed, the previews (the
// first tick draws them), the no-camera banner, the countdown and a snapshot.
TEST(GLTraceTest, TheViewsOwnDrawingMakesNoError)
{
    GLViewHarness harness;
    ASSERT_TRUE(harness.Start(640, 480)) << "no GL window under the test display";
    CGLView& view = harness.View();
    EXPECT_EQ(TraceGLErrors("setting up the view"), 0);

    harness.Deliver(MakeGradientFrame(640, 480));
    int width = 0;
    int height = 0;
    for (int effect = 0; effect < 16; ++effect)
        for (bool zoom : {false, true}) {
            view.SetEffect(effect);
            view.SetZoom(zoom);
            harness.RenderAndRead(width, height);
            EXPECT_EQ(TraceGLErrors("drawing a frame"), 0) << "effect " << effect << (zoom ? " zoomed" : "");
        }
    view.SetZoom(false);
    view.SetNoCamera(true);
    view.StartCountdown();
    harness.RenderAndRead(width, height);
    EXPECT_EQ(TraceGLErrors("drawing the banner and the countdown"), 0);
    view.CancelCountdown();
    EXPECT_FALSE(view.CaptureView().IsEmpty());
    EXPECT_EQ(TraceGLErrors("taking a snapshot"), 0);
}

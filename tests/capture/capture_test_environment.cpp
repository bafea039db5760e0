// Before any capture test starts GStreamer: only the fake cameras and the
// plugins the chain needs are visible to it.
#include "capture/gst_capture_framework.h"
#include "fakes/fake_cameras.h"

#include <gtest/gtest.h>

// For the thread sanitizer build: the libraries below are not instrumented and
// synchronise with their own futex-based locks, which the sanitizer cannot
// see. Ignoring the memory accesses they make through intercepted calls
// (malloc, free, memcpy, mutexes) keeps their internal hand-overs from being
// reported, while every access made by our own code is still checked.
extern "C" const char* __tsan_default_suppressions()
{
    // One entry per library: each must match exactly one.
    return "called_from_lib:libglib-2.0.so\n"
           "called_from_lib:libgobject-2.0.so\n"
           "called_from_lib:libgio-2.0.so\n"
           "called_from_lib:libgstreamer-1.0.so\n"
           "called_from_lib:libgstbase-1.0.so\n"
           "called_from_lib:libgstvideo-1.0.so\n"
           "called_from_lib:libgstapp-1.0.so\n"
           "called_from_lib:libgstcoreelements.so\n"
           "called_from_lib:libgstvideotestsrc.so\n"
           "called_from_lib:libgstvideoconvertscale.so\n"
           "called_from_lib:libgstapp.so\n"
           "called_from_lib:libgstjpeg.so\n"
           "called_from_lib:libgstpng.so\n"
           "called_from_lib:libgstimagefreeze.so\n"
           "called_from_lib:libgstvideofilter.so\n"
           "called_from_lib:liborc-0.4.so\n"
           "called_from_lib:libpng16.so\n"
           "called_from_lib:libjpeg.so\n"
           "called_from_lib:libgdk-3.so\n"
           "called_from_lib:libgdk_pixbuf-2.0.so\n"
           "called_from_lib:libgtk-3.so\n";
}

namespace {

class FakeCameraEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        UseFakeCameraPlugins();
        ASSERT_TRUE(InitCaptureFramework());
    }
};

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new FakeCameraEnvironment);

} // namespace

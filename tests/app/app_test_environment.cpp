// Before any main-window test starts GStreamer: only the fake cameras and the
// plugins the capture chain needs are visible to it.
#include "capture/gst_capture_framework.h"
#include "fakes/fake_cameras.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace {

class MainWindowEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        UseFakeCameraPlugins();
        ASSERT_TRUE(InitCaptureFramework());
        wxInitAllImageHandlers();
    }
};

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new MainWindowEnvironment);

} // namespace

// Before any capture test starts GStreamer: only the fake cameras and the
// plugins the chain needs are visible to it.
#include "capture/gst_capture_framework.h"
#include "fakes/fake_cameras.h"

#include <gtest/gtest.h>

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

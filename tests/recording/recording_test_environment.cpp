// Before any recording test starts GStreamer: only the fake devices and the
// plugins the recording chain and its checks need are visible to it.
#include "fakes/fake_cameras.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

namespace {

class RecordingEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        UseFakeCameraPlugins();
        ASSERT_TRUE(gst_init_check(nullptr, nullptr, nullptr));
    }
};

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new RecordingEnvironment);

} // namespace

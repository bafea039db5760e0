// Frame delivery on the streaming thread against render ticks on another
// thread. Besides the checks here, these tests are meant for the thread
// sanitizer build (-DMORFELLO_SANITIZE=thread), which must stay quiet.
#include "capture/camera.h"
#include "capture/capture_constants.h"
#include "capture/capture_state.h"
#include "capture/gst_capture_framework.h"
#include "capture/frame_buffer_sink.h"
#include "fakes/fake_camera_view.h"
#include "fakes/fake_cameras.h"
#include "fakes/message_recorder.h"
#include "fakes/recording_consumer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Render ticks: whenever a new frame is flagged, read it under the frame lock
// as the upload does, and count frames that are not all one value (torn).
class RenderTicker {
public:
    RenderTicker(CRecordingConsumer& consumer, std::size_t bytes) : consumer_(consumer), bytes_(bytes)
    {
        thread_ = std::thread([this] { Loop(); });
    }
    ~RenderTicker() { Stop(); }

    void Stop()
    {
        stop_.store(true);
        if (thread_.joinable())
            thread_.join();
    }
    int Reads() const { return reads_.load(); }
    int Torn() const { return torn_.load(); }

private:
    void Loop()
    {
        while (!stop_.load()) {
            if (consumer_.TakeNewFrame()) {
                const std::vector<std::uint8_t> frame = consumer_.ReadFrame(bytes_);
                if (std::any_of(frame.begin(), frame.end(), [&](std::uint8_t b) { return b != frame[0]; }))
                    torn_.fetch_add(1);
                reads_.fetch_add(1);
            } else {
                std::this_thread::yield();
            }
        }
    }

    CRecordingConsumer& consumer_;
    std::size_t bytes_;
    std::atomic<bool> stop_{false};
    std::atomic<int> reads_{0};
    std::atomic<int> torn_{0};
    std::thread thread_;
};

TEST(DeliveryStress, RenderTicksNeverSeeAHalfWrittenFrame)
{
    CCaptureState state(320, 240);
    state.SetFramesAccepted(true);
    std::vector<std::uint8_t> buffer(CaptureConst::kFrameBufferBytes);
    CRecordingConsumer consumer;
    constexpr int kFrames = 3000;
    {
        CFrameBufferSink sink(buffer.data(), buffer.size(), state);
        sink.SetConsumer(&consumer);
        RenderTicker ticker(consumer, 320 * 240 * 3);

        // Frames of one value each, alternating between a same-size copy and a rescale.
        std::vector<std::uint8_t> same(320 * 240 * 3);
        std::vector<std::uint8_t> large(640 * 480 * 3);
        std::thread streaming([&] {
            for (int i = 0; i < kFrames; ++i) {
                const auto value = static_cast<std::uint8_t>(i);
                const bool rescale = i % 2 != 0;
                std::vector<std::uint8_t>& frame = rescale ? large : same;
                std::fill(frame.begin(), frame.end(), value);
                const int width = rescale ? 640 : 320;
                const int height = rescale ? 480 : 240;
                sink.WriteFrame(VideoSample{frame.data(), width * 3, width, height});
            }
        });
        streaming.join();
        // Let the ticker catch the last frame.
        std::this_thread::sleep_for(50ms);
        ticker.Stop();
        EXPECT_GT(ticker.Reads(), 0);
        EXPECT_EQ(ticker.Torn(), 0);
    }
    EXPECT_EQ(consumer.Frames(), kFrames);
}

TEST(DeliveryStress, LiveCameraAgainstRenderTicksAcrossRestarts)
{
    SetFakeCameras("name=Fast,color=808080,fps=200,formats=YUY2@320x240 YUY2@640x480;"
                   "name=Other,color=404040,fps=200,formats=I420@320x240 I420@640x480");
    std::vector<std::uint8_t> buffer(CaptureConst::kFrameBufferBytes);
    CRecordingConsumer consumer;
    CFakeCameraView view;
    CMessageRecorder messages;
    CCamera camera(CreateGstCaptureFramework(), &consumer, &view, buffer.data(), buffer.size(), 320, 240);
    camera.State().SetFramesAccepted(true);
    ASSERT_EQ(camera.EnumerateDevices(), 2);

    // Frames of a solid colour stay uniform through conversion: a torn read shows.
    RenderTicker ticker(consumer, 320 * 240 * 3);
    for (int cycle = 0; cycle < 8; ++cycle) {
        const int before = consumer.Frames();
        ASSERT_EQ(camera.RestartSelected(cycle % 2, false), RestartResult::Done);
        EXPECT_TRUE(consumer.WaitForFrames(before + 5, 10s));
        camera.StopCapture();
        const int after = consumer.Frames();
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(consumer.Frames(), after) << "a frame arrived after StopCapture";
    }
    ticker.Stop();
    EXPECT_GT(ticker.Reads(), 0);
    EXPECT_EQ(ticker.Torn(), 0);
    EXPECT_TRUE(messages.messages.empty());
    SetFakeCameras("");
}

} // namespace

// Cost of the camera's frame sink for one 640x480 frame, as a ratio to a
// plain memcpy of the same 921,600 bytes measured in the same run. The sink
// turns the top-down frame into the bottom-up frame buffer row by row under
// the frame lock and tells the consumer; the target is a ratio of at most 1.5.
// Also prints the two rescaling paths (640x480 into 320x240, and 320x240 into
// 640x480) against the same memcpy, for information.
#include "capture/capture_constants.h"
#include "capture/capture_state.h"
#include "capture/frame_buffer_sink.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>
#include <vector>

namespace {

constexpr int kRounds = 41;      // median over rounds
constexpr int kCallsPerRound = 50;

class NullConsumer : public IFrameConsumer {
public:
    std::mutex& FrameLock() override { return lock_; }
    void NewFrame(const std::uint8_t* pixels, int, int) override { last_ = pixels; }
    const std::uint8_t* last_ = nullptr;

private:
    std::mutex lock_;
};

std::vector<std::uint8_t> Noise(std::size_t bytes)
{
    std::mt19937 random(7);
    std::vector<std::uint8_t> data(bytes);
    for (auto& b : data)
        b = static_cast<std::uint8_t>(random());
    return data;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Microseconds per call of one batch of kCallsPerRound calls.
double Batch(const std::function<void()>& call)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCallsPerRound; ++i)
        call();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count() / kCallsPerRound;
}

struct Paired {
    double baselineUs;
    double measuredUs;
    double ratio;
};

// Batches of the baseline and the measured call in alternation, so that load
// from elsewhere on the machine hits both alike; medians over kRounds rounds.
Paired Compare(const std::function<void()>& baseline, const std::function<void()>& measured)
{
    Batch(baseline); // warm up
    Batch(measured);
    std::vector<double> base, meas, ratio;
    for (int r = 0; r < kRounds; ++r) {
        base.push_back(Batch(baseline));
        meas.push_back(Batch(measured));
        ratio.push_back(meas.back() / base.back());
    }
    return {Median(base), Median(meas), Median(ratio)};
}

} // namespace

int main()
{
    CCaptureState state(640, 480);
    state.SetFramesAccepted(true);
    std::vector<std::uint8_t> frameBuffer(CaptureConst::kFrameBufferBytes);
    NullConsumer consumer;
    CFrameBufferSink sink(frameBuffer.data(), frameBuffer.size(), state);
    sink.SetConsumer(&consumer);

    const std::size_t frameBytes = 640 * 480 * 3;
    const std::vector<std::uint8_t> large = Noise(frameBytes);
    const std::vector<std::uint8_t> small = Noise(320 * 240 * 3);
    std::vector<std::uint8_t> copyTarget(frameBytes);
    const VideoSample largeSample{large.data(), 640 * 3, 640, 480};
    const VideoSample smallSample{small.data(), 320 * 3, 320, 240};

    auto memcpyCall = [&] { std::memcpy(copyTarget.data(), large.data(), frameBytes); };
    auto sinkCall = [&] { sink.WriteFrame(largeSample); };
    auto upscaleCall = [&] { sink.WriteFrame(smallSample); };
    auto downscaleCall = [&] { sink.WriteFrame(largeSample); };

    state.SetCaptureSize(640, 480);
    const Paired same = Compare(memcpyCall, sinkCall);
    const Paired up = Compare(memcpyCall, upscaleCall);
    state.SetCaptureSize(320, 240);
    const Paired down = Compare(memcpyCall, downscaleCall);

    std::printf("frame sink, 640x480 BGR frame (921600 bytes), medians of %d alternating rounds of %d calls\n",
                kRounds, kCallsPerRound);
    std::printf("  memcpy of the same bytes:          %8.1f us\n", same.baselineUs);
    std::printf("  sink, same size (row-reversing):   %8.1f us\n", same.measuredUs);
    std::printf("  sink, 320x240 frame into 640x480:  %8.1f us\n", up.measuredUs);
    std::printf("  sink, 640x480 frame into 320x240:  %8.1f us\n", down.measuredUs);
    std::printf("ratio sink / memcpy (target <= 1.5): %.2f\n", same.ratio);
    std::printf("ratio upscale / memcpy:              %.2f\n", up.ratio);
    std::printf("ratio downscale / memcpy:            %.2f\n", down.ratio);
    return consumer.last_ == frameBuffer.data() && copyTarget[0] == large[0] ? 0 : 1;
}

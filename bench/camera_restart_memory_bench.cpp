// Memory over many camera restarts: a fake 320x240 camera (through the test
// plugin: the real GStreamer chain and frame sink) restarted 200 times, each
// time waiting for a few frames before stopping. Prints the resident memory
// after the first 10 restarts (the baseline: GStreamer's one-time set-up is
// done by then) and after all of them, the growth between them (goal: at most
// 2 MiB) and the camera elements still alive at the end (should be none).
#include "capture/camera.h"
#include "capture/capture_constants.h"
#include "capture/gst_capture_framework.h"
#include "fakes/fake_cameras.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kRestarts = 200;
constexpr int kWarmUpRestarts = 10;
constexpr int kFramesPerRestart = 3;
constexpr double kGoalMiB = 2.0;

// VmRSS in KiB from /proc.
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

class CountingConsumer : public IFrameConsumer {
public:
    std::mutex& FrameLock() override { return lock_; }
    void NewFrame(const std::uint8_t* pixels, int, int) override
    {
        if (!pixels)
            return;
        std::lock_guard<std::mutex> hold(countLock_);
        ++frames_;
        arrived_.notify_all();
    }
    bool WaitFor(int frames)
    {
        std::unique_lock<std::mutex> hold(countLock_);
        return arrived_.wait_for(hold, std::chrono::seconds(5), [&] { return frames_ >= frames; });
    }
    int Frames()
    {
        std::lock_guard<std::mutex> hold(countLock_);
        return frames_;
    }

private:
    std::mutex lock_;
    std::mutex countLock_;
    std::condition_variable arrived_;
    int frames_ = 0;
};

} // namespace

int main()
{
    UseFakeCameraPlugins();
    SetFakeCameras("name=Bench camera,formats=YUY2@320x240 YUY2@640x480,fps=30,pattern=ball");
    if (!InitCaptureFramework()) {
        std::fprintf(stderr, "GStreamer did not start\n");
        return 1;
    }
    CountingConsumer consumer;
    std::vector<std::uint8_t> frameBuffer(CaptureConst::kFrameBufferBytes);
    CCamera camera(CreateGstCaptureFramework(), &consumer, nullptr, frameBuffer.data(), frameBuffer.size(), 320,
                   240);
    camera.State().SetFramesAccepted(true);
    if (camera.EnumerateDevices() != 1) {
        std::fprintf(stderr, "the fake camera was not found\n");
        return 1;
    }

    long baseline = 0;
    int stalled = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= kRestarts; ++i) {
        camera.RestartSelected(0, false);
        if (!consumer.WaitFor(consumer.Frames() + kFramesPerRestart))
            ++stalled;
        if (i == kWarmUpRestarts)
            baseline = ResidentKiB();
    }
    camera.StopCapture();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long end = ResidentKiB();
    const double growthMiB = (end - baseline) / 1024.0;

    std::printf("camera restarts: %d (fake 320x240 YUY2 camera at 30 fps, %d frames each), %.1f s\n", kRestarts,
                kFramesPerRestart, seconds);
    std::printf("  resident memory after %d restarts: %8ld KiB\n", kWarmUpRestarts, baseline);
    std::printf("  resident memory after %d restarts: %8ld KiB\n", kRestarts, end);
    std::printf("  growth over the last %d restarts: %.2f MiB (%.1f KiB per restart), goal at most %.1f MiB: %s\n",
                kRestarts - kWarmUpRestarts, growthMiB, (end - baseline) / double(kRestarts - kWarmUpRestarts),
                kGoalMiB, growthMiB <= kGoalMiB ? "met" : "MISSED");
    std::printf("  camera elements still alive after the last stop: %d\n", LiveFakeCameraElements());
    if (stalled)
        std::printf("  restarts without frames: %d\n", stalled);
    return 0;
}

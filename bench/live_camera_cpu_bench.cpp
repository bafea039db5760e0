// Whole-process CPU per camera frame: a fake 640x480 YUY2 camera at 30 frames
// per second (through the test plugin: GStreamer source, conversion to BGR,
// the frame sink) delivering into the OpenGL view, which renders every 40 ms
// through the effects (Mesa's software renderer under xvfb-run).
//
// Prints CPU time per second and per delivered frame for three phases of the
// same run: the view rendering without camera (baseline), camera and view
// together, and the camera alone (view suspended).
#include "bench_main.h"

#include "app/camera_view_link.h"
#include "capture/camera.h"
#include "capture/camera_view.h"
#include "capture/capture_constants.h"
#include "capture/gst_capture_framework.h"
#include "fakes/fake_cameras.h"
#include "gl_host/event_pump.h"
#include "gl_host/gl_view_harness.h"
#include "render/render_constants.h"


#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPhaseMs = 6000;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The view as the camera drives it.
// Counts frames on their way to the view.
class CountingConsumer : public IFrameConsumer {
public:
    explicit CountingConsumer(CGLView& view) : view_(view) {}
    std::mutex& FrameLock() override { return view_.FrameLock(); }
    void NewFrame(const std::uint8_t* pixels, int width, int height) override
    {
        if (pixels)
            frames.fetch_add(1);
        view_.NewFrame(pixels, width, height);
    }
    std::atomic<int> frames{0};

private:
    CGLView& view_;
};

struct Phase {
    double cpuPerSecondMs;
    double cpuPerFrameMs;
    int frames;
};

Phase Measure(CountingConsumer& consumer)
{
    PumpEvents(500); // settle
    const int frames0 = consumer.frames.load();
    const double cpu0 = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    PumpEvents(kPhaseMs);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = CpuSeconds() - cpu0;
    const int frames = consumer.frames.load() - frames0;
    return {cpu * 1000.0 / seconds, frames ? cpu * 1000.0 / frames : 0.0, frames};
}

int Run()
{
    UseFakeCameraPlugins();
    SetFakeCameras("name=Bench camera,formats=YUY2@640x480,fps=30,color=c08040");
    if (!InitCaptureFramework()) {
        std::fprintf(stderr, "GStreamer did not start\n");
        return 1;
    }
    GLViewHarness host;
    if (!host.Start(640, 480)) {
        std::fprintf(stderr, "no OpenGL window (run under xvfb-run)\n");
        return 1;
    }
    CGLView& view = host.View();
    // The camera's restart pauses the view and resumes it drawing.
    CGLViewCameraLink link(view, [&view](bool paused) {
        view.SetSuspended(paused);
        if (paused)
            view.StopRenderTimers();
        else
            view.StartRenderTimer(RenderConst::kRenderPeriodMs);
    });
    CountingConsumer consumer(view);
    std::vector<std::uint8_t> frameBuffer(CaptureConst::kFrameBufferBytes);
    CCamera camera(CreateGstCaptureFramework(), &consumer, &link, frameBuffer.data(), frameBuffer.size(), 640, 480);
    camera.State().SetFramesAccepted(true);
    if (camera.EnumerateDevices() != 1) {
        std::fprintf(stderr, "the fake camera was not found\n");
        return 1;
    }

    view.StartRenderTimer(RenderConst::kRenderPeriodMs);
    const Phase idle = Measure(consumer);

    if (camera.RestartSelected(0, true) != RestartResult::Done) {
        std::fprintf(stderr, "the fake camera did not open at 640x480\n");
        return 1;
    }
    const Phase both = Measure(consumer);

    view.SetSuspended(true);
    const Phase cameraOnly = Measure(consumer);
    camera.StopCapture();

    std::printf("process CPU, fake 640x480 YUY2 camera at 30 fps, %d ms per phase\n", kPhaseMs);
    std::printf("  view rendering, no camera:     %6.1f ms CPU per second\n", idle.cpuPerSecondMs);
    std::printf("  camera into the view:          %6.1f ms CPU per second, %d frames, %.2f ms CPU per frame\n",
                both.cpuPerSecondMs, both.frames, both.cpuPerFrameMs);
    std::printf("  camera alone (view suspended): %6.1f ms CPU per second, %d frames, %.2f ms CPU per frame\n",
                cameraOnly.cpuPerSecondMs, cameraOnly.frames, cameraOnly.cpuPerFrameMs);
    std::printf("ratio camera+view / view alone (CPU per second): %.2f\n",
                idle.cpuPerSecondMs > 0 ? both.cpuPerSecondMs / idle.cpuPerSecondMs : 0.0);
    return 0;
}

} // namespace

int RunBenchmark() { return Run(); }

// What recording costs while the view runs as in the program: the view
// rendered every 40 ms from a 640x480 camera frame that moves at every tick,
// with and without a recording (fake microphone included), in alternating
// phases of one run; first in its 640x480 window, then full screen (the
// display's largest 4:3 part: 1280x960 under the command line in docs/benchmarks.md).
//
// Prints, for the window and for full screen:
//  - process CPU per second of wall time, recording against not, and the ratio;
//  - the 99th percentile of the render tick (upload, draw, read-back when
//    recording, present), recording against not, and the ratio (goal: 1.3 at most);
//  - frames dropped at the hand-over (the pool was empty);
//  - for each recording file: pictures counted by decoding it, the span they
//    cover, pictures per second (goal: 25 within 2 %), distinct pictures per
//    second (each tick's picture differs from the one before: goal at least
//    24; a picture the encoder could not take in time is repeated in the
//    file, which keeps 25 pictures a second but not 25 distinct ones) and
//    the file's length;
//  - the load average at the start and the end (the figures swing with it).
#include "bench_main.h"

#include "fakes/fake_cameras.h"
#include "fakes/fake_microphones.h"
#include "gl_host/event_pump.h"
#include "gl_host/gl_view_harness.h"
#include "recording/video_recorder.h"
#include "support/media_check.h"

#include <GL/gl.h>
#include <gst/gst.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 3;
constexpr double kPhaseSeconds = 6.0;
constexpr int kTickMs = 40;
// The camera frame's bright bar moves this far at each tick.
constexpr int kBarStep = 24;
constexpr int kBarWidth = 32;
constexpr int kCameraWidth = 640;
constexpr int kCameraHeight = 480;

// Frames delivered so far, over all phases (the bar moves on at each).
std::size_t g_framesShown = 0;

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
}

struct Phase {
    std::vector<double> ticks;
    double cpuSeconds = 0;
    double wallSeconds = 0;
};

std::string LoadAverage()
{
    double load[3] = {};
    if (getloadavg(load, 3) != 3)
        return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

// The camera's frames: the gradient with a white bar at a new place in each,
// so that every tick draws a picture unlike the last.
std::vector<std::vector<std::uint8_t>> MovingFrames()
{
    std::vector<std::vector<std::uint8_t>> frames;
    for (int left = 0; left + kBarWidth <= kCameraWidth; left += kBarStep) {
        std::vector<std::uint8_t> frame = MakeGradientFrame(kCameraWidth, kCameraHeight);
        for (int row = 0; row < kCameraHeight; ++row)
            std::fill_n(frame.begin() + (static_cast<std::ptrdiff_t>(row) * kCameraWidth + left) * 3, kBarWidth * 3,
                        std::uint8_t{255});
        frames.push_back(std::move(frame));
    }
    return frames;
}

// Renders every 40 ms for the phase's length, as the render timer does.
void RunPhase(GLViewHarness& host, const std::vector<std::vector<std::uint8_t>>& frames, Phase& phase)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    Clock::time_point next = start;
    while (std::chrono::duration<double>(Clock::now() - start).count() < kPhaseSeconds) {
        next += std::chrono::milliseconds(kTickMs);
        const Clock::time_point tickStart = Clock::now();
        host.Deliver(frames[g_framesShown++ % frames.size()]);
        host.View().Render();
        glFinish();
        phase.ticks.push_back(std::chrono::duration<double, std::milli>(Clock::now() - tickStart).count());
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
        PumpEvents(left > 0 ? static_cast<int>(left) : 0);
    }
    phase.cpuSeconds += ProcessCpuSeconds() - cpuStart;
    phase.wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
}

struct ModeFigures {
    Phase idle, recording;
    int handedOver = 0;
    int dropped = 0;
    std::vector<std::string> files;
};

// Alternating phases without and with a recording, in the view as it is now.
bool MeasureMode(GLViewHarness& host, const std::vector<std::vector<std::uint8_t>>& frames,
                 const std::string& folder, std::uint32_t firstName, ModeFigures& figures)
{
    std::optional<RecordingResult> result;
    CVideoRecorder recorder([&](const RecordingResult& r) { result = r; });
    Phase warmUp;
    RunPhase(host, frames, warmUp);
    for (int round = 0; round < kRounds; ++round) {
        RunPhase(host, frames, figures.idle);
        std::string message;
        if (!recorder.Start(folder, firstName + static_cast<std::uint32_t>(round), message)) {
            std::fprintf(stderr, "recording does not start: %s\n", message.c_str());
            return false;
        }
        host.View().SetFrameTap(&recorder);
        RunPhase(host, frames, figures.recording);
        figures.handedOver += recorder.FramesHandedOver();
        figures.dropped += recorder.FramesDropped();
        host.View().SetFrameTap(nullptr);
        result.reset();
        recorder.Stop();
        while (!result)
            PumpEvents(20);
        figures.files.push_back(result->path);
    }
    return true;
}

void Report(const char* mode, int width, int height, const ModeFigures& figures)
{
    const Phase& idle = figures.idle;
    const Phase& recording = figures.recording;
    const double idleCpu = idle.cpuSeconds / idle.wallSeconds;
    const double recordingCpu = recording.cpuSeconds / recording.wallSeconds;
    const double idleP99 = Percentile(idle.ticks, 0.99);
    const double recordingP99 = Percentile(recording.ticks, 0.99);
    std::printf("recording, %s (%dx%d view) every %d ms, %d rounds of %.0f s each way\n", mode, width, height, kTickMs,
                kRounds, kPhaseSeconds);
    std::printf("  CPU per second, not recording: %.3f s\n", idleCpu);
    std::printf("  CPU per second, recording:     %.3f s\n", recordingCpu);
    std::printf("ratio CPU recording / not: %.2f\n", recordingCpu / idleCpu);
    std::printf("  render tick p99, not recording: %.3f ms (median %.3f)\n", idleP99, Percentile(idle.ticks, 0.5));
    std::printf("  render tick p99, recording:     %.3f ms (median %.3f)\n", recordingP99,
                Percentile(recording.ticks, 0.5));
    std::printf("ratio tick p99 recording / not: %.2f (goal <= 1.3)\n", recordingP99 / idleP99);
    std::printf("  view ticks per second, not recording: %.2f; recording: %.2f\n",
                static_cast<double>(idle.ticks.size()) / idle.wallSeconds,
                static_cast<double>(recording.ticks.size()) / recording.wallSeconds);
    std::printf("  pictures handed over per second: %.2f; dropped at the hand-over (the pool was empty): %d\n",
                figures.handedOver / recording.wallSeconds, figures.dropped);
    for (const std::string& file : figures.files) {
        const MediaFacts facts = DiscoverMedia(file);
        const DecodeOutcome decoded = DecodeToEnd(file);
        const double span = decoded.lastFrameSeconds - decoded.firstFrameSeconds + 0.04;
        std::printf("  %s: %d pictures over %.2f s = %.2f per second (goal 25 +- 2%%), %.2f distinct per second"
                    " (goal >= 24), file %.2f s, sound %s%s\n",
                    file.c_str(), decoded.videoFrames, span, decoded.videoFrames / span,
                    decoded.distinctPictures / span, facts.seconds, facts.hasSound ? "yes" : "no",
                    decoded.reachedEnd ? "" : " NOT DECODED TO ITS END");
    }
}

int Run()
{
    const std::string folder = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/morfello-recording-bench";
    std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str());
    const std::string loadBefore = LoadAverage();
    GLViewHarness host;
    if (!host.Start(kCameraWidth, kCameraHeight)) {
        std::fprintf(stderr, "no OpenGL window (run under xvfb-run)\n");
        return 1;
    }
    host.View().Unfreeze();
    const std::vector<std::vector<std::uint8_t>> frames = MovingFrames();

    ModeFigures window;
    if (!MeasureMode(host, frames, folder, 1000u, window))
        return 1;
    int windowWidth = 0, windowHeight = 0;
    host.RenderAndRead(windowWidth, windowHeight);

    // As the program switches: the view is resumed once its new window is there.
    host.View().SetSuspended(true);
    host.View().EnterFullScreen();
    host.View().SetSuspended(false);
    while (!host.View().MakeCurrent())
        PumpEvents(20);
    PumpEvents(500); // the window gets its full size
    ModeFigures fullScreen;
    if (!MeasureMode(host, frames, folder, 2000u, fullScreen))
        return 1;
    int fullWidth = 0, fullHeight = 0;
    host.RenderAndRead(fullWidth, fullHeight);
    host.View().SetSuspended(true);
    host.View().LeaveFullScreen();

    std::printf("load average at the start: %s\n", loadBefore.c_str());
    Report("in the window", windowWidth, windowHeight, window);
    Report("full screen", fullWidth, fullHeight, fullScreen);
    std::printf("load average at the end: %s\n", LoadAverage().c_str());
    return 0;
}

} // namespace

int RunBenchmark()
{
    UseFakeCameraPlugins();
    SetFakeMicrophones("name=Bench Microphone,default=1");
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return 1;
    return Run();
}

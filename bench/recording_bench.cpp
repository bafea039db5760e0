// What recording costs while the view runs as in the program: a 640x480 view
// rendered every 40 ms from a 640x480 camera frame, with and without a
// recording (fake microphone included), in alternating phases of one run.
//
// Prints:
//  - process CPU per second of wall time, recording against not, and the ratio;
//  - the 99th percentile of the render tick (upload, draw, read-back when
//    recording, present), recording against not, and the ratio (goal: 1.3 at most);
//  - frames dropped at the hand-over (the pool was empty);
//  - for each recording file: pictures counted by decoding it, the span they
//    cover, pictures per second (goal: 25 within 2 %) and the file's length.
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

// Renders every 40 ms for the phase's length, as the render timer does.
void RunPhase(GLViewHarness& host, const std::vector<std::uint8_t>& frame, Phase& phase)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    Clock::time_point next = start;
    while (std::chrono::duration<double>(Clock::now() - start).count() < kPhaseSeconds) {
        next += std::chrono::milliseconds(kTickMs);
        const Clock::time_point tickStart = Clock::now();
        host.Deliver(frame);
        host.View().Render();
        glFinish();
        phase.ticks.push_back(std::chrono::duration<double, std::milli>(Clock::now() - tickStart).count());
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
        PumpEvents(left > 0 ? static_cast<int>(left) : 0);
    }
    phase.cpuSeconds += ProcessCpuSeconds() - cpuStart;
    phase.wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
}

int Run()
{
    const std::string folder = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/morfello-recording-bench";
    std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str());
    GLViewHarness host;
    if (!host.Start(640, 480)) {
        std::fprintf(stderr, "no OpenGL window (run under xvfb-run)\n");
        return 1;
    }
    host.View().Unfreeze();
    const std::vector<std::uint8_t> frame = MakeGradientFrame(640, 480);

    std::optional<RecordingResult> result;
    CVideoRecorder recorder([&](const RecordingResult& r) { result = r; });
    Phase idle, recording, warmUp;
    RunPhase(host, frame, warmUp);
    std::vector<std::string> files;
    int dropped = 0;
    for (int round = 0; round < kRounds; ++round) {
        RunPhase(host, frame, idle);
        std::string message;
        if (!recorder.Start(folder, 1000u + static_cast<std::uint32_t>(round), message)) {
            std::fprintf(stderr, "recording does not start: %s\n", message.c_str());
            return 1;
        }
        host.View().SetFrameTap(&recorder);
        RunPhase(host, frame, recording);
        dropped += recorder.FramesDropped();
        host.View().SetFrameTap(nullptr);
        result.reset();
        recorder.Stop();
        while (!result)
            PumpEvents(20);
        files.push_back(result->path);
    }

    const double idleCpu = idle.cpuSeconds / idle.wallSeconds;
    const double recordingCpu = recording.cpuSeconds / recording.wallSeconds;
    const double idleP99 = Percentile(idle.ticks, 0.99);
    const double recordingP99 = Percentile(recording.ticks, 0.99);
    std::printf("recording, 640x480 view every %d ms, %d rounds of %.0f s each way\n", kTickMs, kRounds, kPhaseSeconds);
    std::printf("  CPU per second, not recording: %.3f s\n", idleCpu);
    std::printf("  CPU per second, recording:     %.3f s\n", recordingCpu);
    std::printf("ratio CPU recording / not: %.2f\n", recordingCpu / idleCpu);
    std::printf("  render tick p99, not recording: %.3f ms (median %.3f)\n", idleP99, Percentile(idle.ticks, 0.5));
    std::printf("  render tick p99, recording:     %.3f ms (median %.3f)\n", recordingP99,
                Percentile(recording.ticks, 0.5));
    std::printf("ratio tick p99 recording / not: %.2f (goal <= 1.3)\n", recordingP99 / idleP99);
    std::printf("  frames dropped at the hand-over: %d\n", dropped);
    for (const std::string& file : files) {
        const MediaFacts facts = DiscoverMedia(file);
        const DecodeOutcome decoded = DecodeToEnd(file);
        const double span = decoded.lastFrameSeconds - decoded.firstFrameSeconds + 0.04;
        std::printf("  %s: %d pictures over %.2f s = %.2f per second (goal 25 +- 2%%), file %.2f s, sound %s%s\n",
                    file.c_str(), decoded.videoFrames, span, decoded.videoFrames / span, facts.seconds,
                    facts.hasSound ? "yes" : "no", decoded.reachedEnd ? "" : " NOT DECODED TO ITS END");
    }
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

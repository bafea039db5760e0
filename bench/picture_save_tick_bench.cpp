// What saving pictures costs the render tick when the save folder is slow: a
// 640x480 view rendered on a 40 ms grid from a camera frame, in alternating
// phases of one run: no pictures; a picture every second handed to the
// program's saver (CSnapshotSaver, the worker thread); and, for comparison, the
// same pictures saved on the rendering thread itself (SaveSnapshotFile, as
// before the saver). The save folder is slow: the benchmark runs itself under
// the slow-disk shim (picture_slow_disk_shim.c, LD_PRELOAD), which makes each
// flush of a file in that folder wait MORFELLO_SLOW_SYNC_MS (400 ms).
//
// Measured is the render tick's period: the time from the end of one tick's
// drawing (upload, draw, present) to the end of the next, what the viewer
// sees between two pictures; anything else the rendering thread does that
// holds a tick up counts in full.
//
// Prints the period's 99th percentile and median in each phase and the ratios
// of the saving phases' 99th percentile to the phase without pictures (goal
// for the saver: at most 1.2), and the pictures written in each phase.
#include "gl_host/event_pump.h"
#include "gl_host/gl_view_harness.h"
#include "pictures/snapshot_file.h"
#include "pictures/snapshot_saver.h"

#include <GL/gl.h>
#include <wx/app.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 5;
constexpr double kPhaseSeconds = 6.0;
constexpr int kTickMs = 40;
constexpr int kTicksPerPicture = 25; // a picture a second
constexpr const char* kSlowSyncMs = "400";

enum class Saving { None, Saver, OnRenderThread };

struct Phase {
    std::vector<double> ticks; // ms from the end of one tick to the end of the next
    int pictures = 0;
};

double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// The picture a snapshot would be: the view's size, not one colour (JPEG
// work like a real picture's).
CPicture MakeSnapshot(const std::vector<std::uint8_t>& frame)
{
    CPicture picture = CPicture::MakeBgr(640, 480);
    std::copy(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(picture.pixels.size()),
              picture.pixels.begin());
    return picture;
}

// Ticks on a 40 ms grid for the phase's length, as the render timer does
// (a tick that overran skips the grid points it missed).
void RunPhase(GLViewHarness& host, const std::vector<std::uint8_t>& frame, const CPicture& snapshot,
              const std::string& folder, Saving saving, CSnapshotSaver& saver, std::uint32_t& seconds, Phase& phase)
{
    const Clock::time_point start = Clock::now();
    Clock::time_point due = start;
    Clock::time_point lastEnd;
    for (int tick = 0; Clock::now() - start < std::chrono::duration<double>(kPhaseSeconds); ++tick) {
        host.Deliver(frame);
        host.View().Render();
        glFinish();
        const Clock::time_point end = Clock::now();
        if (tick > 0)
            phase.ticks.push_back(std::chrono::duration<double, std::milli>(end - lastEnd).count());
        lastEnd = end;
        if (saving != Saving::None && tick % kTicksPerPicture == kTicksPerPicture / 2) {
            ++phase.pictures;
            if (saving == Saving::Saver)
                saver.Save(folder, seconds++, snapshot);
            else
                SaveSnapshotFile(folder, seconds++, snapshot);
        }
        const Clock::time_point now = Clock::now();
        while (due <= now)
            due += std::chrono::milliseconds(kTickMs);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
        PumpEvents(static_cast<int>(left));
        std::this_thread::sleep_until(due);
    }
}

int Run()
{
    const std::string folder =
        std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/morfello-picture-save-bench";
    std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str());
    setenv("MORFELLO_SLOW_FOLDER", folder.c_str(), 1);

    GLViewHarness host;
    if (!host.Start(640, 480)) {
        std::fprintf(stderr, "no OpenGL window (run under xvfb-run)\n");
        return 1;
    }
    host.View().Unfreeze();
    const std::vector<std::uint8_t> frame = MakeGradientFrame(640, 480);
    const CPicture snapshot = MakeSnapshot(frame);

    int written = 0, failed = 0;
    CSnapshotSaver saver([&](const SavedSnapshot& saved) { ++(saved.result.written ? written : failed); });
    std::uint32_t seconds = 1000000000u;
    Phase warmUp, none, background, blocking;
    RunPhase(host, frame, snapshot, folder, Saving::None, saver, seconds, warmUp);
    for (int round = 0; round < kRounds; ++round) {
        RunPhase(host, frame, snapshot, folder, Saving::None, saver, seconds, none);
        RunPhase(host, frame, snapshot, folder, Saving::Saver, saver, seconds, background);
        saver.Finish(); // the last picture's write does not run into the next phase
        RunPhase(host, frame, snapshot, folder, Saving::OnRenderThread, saver, seconds, blocking);
    }
    std::system(("rm -rf '" + folder + "'").c_str());

    const double noneP99 = Percentile(none.ticks, 0.99);
    const double backgroundP99 = Percentile(background.ticks, 0.99);
    const double blockingP99 = Percentile(blocking.ticks, 0.99);
    std::printf("pictures saved into a slow folder (each flush %s ms), 640x480 view every %d ms, "
                "%d rounds of %.0f s each way\n",
                std::getenv("MORFELLO_SLOW_SYNC_MS"), kTickMs, kRounds, kPhaseSeconds);
    std::printf("  tick period p99, no pictures:                    %7.3f ms (median %.3f, %zu ticks)\n", noneP99,
                Percentile(none.ticks, 0.5), none.ticks.size());
    std::printf("  tick period p99, pictures through the saver:     %7.3f ms (median %.3f, %d pictures, %d written, "
                "%d failed)\n",
                backgroundP99, Percentile(background.ticks, 0.5), background.pictures, written, failed);
    std::printf("  tick period p99, pictures on the render thread: %7.3f ms (median %.3f, %d pictures)\n", blockingP99,
                Percentile(blocking.ticks, 0.5), blocking.pictures);
    std::printf("ratio tick period p99 saver / no pictures: %.2f (goal <= 1.2)\n", backgroundP99 / noneP99);
    std::printf("ratio tick period p99 render thread / no pictures: %.2f (for comparison)\n", blockingP99 / noneP99);
    return 0;
}

// Runs again under the slow-disk shim unless it is loaded already.
void UseSlowDisk(char** argv)
{
    const char* preload = std::getenv("LD_PRELOAD");
    if (preload != nullptr && std::strstr(preload, MORFELLO_SLOW_DISK_SHIM) != nullptr)
        return;
    setenv("LD_PRELOAD", MORFELLO_SLOW_DISK_SHIM, 1);
    if (std::getenv("MORFELLO_SLOW_SYNC_MS") == nullptr)
        setenv("MORFELLO_SLOW_SYNC_MS", kSlowSyncMs, 1);
    execv("/proc/self/exe", argv);
    std::perror("cannot run again under the slow-disk shim");
    std::exit(1);
}

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
    int OnRun() override
    {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        return Run();
    }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv)
{
    UseSlowDisk(argv);
    return wxEntry(argc, argv);
}

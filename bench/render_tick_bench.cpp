// Cost of the view's render tick, measured on the real GL path (a display is
// needed: run under xvfb-run for Mesa's software renderer).
//
// Prints, from one run on the same 640x480 frames:
//  - a tick with the heaviest mesh (effect 9: upload + draw + present) as a
//    ratio to the same tick with the plain picture (effect 0), and the same for
//    effect 6, a single-layer mesh of 210 triangles: effect 9 draws its patch
//    over the full background quad, so it also paints most pixels twice;
//    effect 6 shows what the triangle count alone costs;
//  - a preview tick (every effect drawn and read back as well) as a
//    ratio to a normal tick;
//  - a tick with the full-screen help overlay (the program's own lines, made
//    from its command table) as a ratio to a tick without it.
#include "bench_main.h"

#include "app/key_lists.h"
#include "app/main_frame.h"
#include "gl_host/gl_view_harness.h"
#include "render/bgr_rows.h"

#include <wx/image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kCycles = 8;                     // preview cycles per measured effect
constexpr int kTicksPerCycle = 31;             // one preview tick in 31

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct TickTimes {
    std::vector<double> normal, preview;
};

TickTimes MeasureEffect(GLViewHarness& host, int effect, const std::vector<std::uint8_t>& frame,
                        bool help = false)
{
    host.View().SetEffect(effect);
    TickTimes times;
    for (int tick = 0; tick < kCycles * kTicksPerCycle; ++tick) {
        if (help)
            host.View().ShowHelp(); // keeps the overlay up (it hides itself after 5 s)
        const auto start = std::chrono::steady_clock::now();
        host.Deliver(frame);
        host.View().Render();
        glFinish();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        (tick % kTicksPerCycle == 0 ? times.preview : times.normal).push_back(ms);
    }
    return times;
}

int Run()
{
    GLViewHarness host;
    if (!host.Start(640, 480)) {
        std::fprintf(stderr, "no OpenGL window (run under xvfb-run)\n");
        return 1;
    }
    host.View().SetHelpLines(FullScreenHelpLines(CMainFrame::Commands()));
    std::vector<std::uint8_t> frame = MakeGradientFrame(640, 480);
    // Warm up caches and the driver's shader compiles before measuring.
    MeasureEffect(host, 0, frame);

    // Interleaved rounds, so a busy machine disturbs all effects alike.
    TickTimes plain, bulge, wobble, help;
    for (int round = 0; round < 3; ++round)
        for (auto [effect, times] : {std::pair{0, &plain}, std::pair{9, &bulge}, std::pair{6, &wobble},
                                     std::pair{-1, &help}}) {
            const TickTimes t = effect < 0 ? MeasureEffect(host, 0, frame, true) : MeasureEffect(host, effect, frame);
            times->normal.insert(times->normal.end(), t.normal.begin(), t.normal.end());
            times->preview.insert(times->preview.end(), t.preview.begin(), t.preview.end());
        }
    const double plainMs = Median(plain.normal);
    const double bulgeMs = Median(bulge.normal);
    const double wobbleMs = Median(wobble.normal);
    const double previewMs = Median(plain.preview);
    const double helpMs = Median(help.normal);

    std::printf("render tick, 640x480 frame, median of %zu ticks\n", plain.normal.size());
    std::printf("  effect 0 (4 triangles):    %.3f ms\n", plainMs);
    std::printf("  effect 9 (398 triangles):  %.3f ms\n", bulgeMs);
    std::printf("  effect 6 (210 triangles):  %.3f ms\n", wobbleMs);
    std::printf("  preview tick (effect 0):   %.3f ms\n", previewMs);
    std::printf("ratio effect 9 / effect 0 tick: %.2f\n", bulgeMs / plainMs);
    std::printf("ratio effect 6 / effect 0 tick: %.2f\n", wobbleMs / plainMs);
    std::printf("  help overlay (effect 0):   %.3f ms\n", helpMs);
    std::printf("ratio preview tick / normal tick: %.2f\n", previewMs / plainMs);
    std::printf("ratio help overlay tick / normal tick: %.2f\n", helpMs / plainMs);
    return 0;
}

} // namespace

int RunBenchmark() { return Run(); }

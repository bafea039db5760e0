// Cost of loading the overlay font "512.fnt" (read, colour swap, texture
// upload) with its mipmaps, as the view does once at GL set-up.
//
// Prints, from one run on the same file, the median time of:
//  - reading the file alone (no GL);
//  - reading and uploading without mipmaps;
//  - reading and uploading with mipmaps built by gluBuild2DMipmaps;
// and the last two as ratios to the first.
#include "bench_main.h"

#include "gl_host/gl_view_harness.h"
#include "render/image_reader.h"


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 15;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double TimeLoad(const std::string& path, bool upload, bool mipmaps, bool& ok)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        TextureRecord record;
        const auto start = std::chrono::steady_clock::now();
        ok = ReadImageFile(path, record, upload, mipmaps);
        if (upload)
            glFinish();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (record.texture != 0)
            glDeleteTextures(1, &record.texture);
    }
    return Median(times);
}

int Run()
{
    GLViewHarness host; // its view's GL context is current once started
    if (!host.Start(640, 480)) {
        std::fprintf(stderr, "no OpenGL window (run under xvfb-run)\n");
        return 1;
    }
    const std::string path = std::string(MORFELLO_BUILD_DIR) + "/512.fnt";
    bool ok = false;
    TimeLoad(path, true, true, ok); // warm up the file cache and the driver
    if (!ok) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    const double readMs = TimeLoad(path, false, false, ok);
    const double plainMs = TimeLoad(path, true, false, ok);
    const double mipmapMs = TimeLoad(path, true, true, ok);
    std::printf("loading 512.fnt (512x512, 32-bit), median of %d runs\n", kRuns);
    std::printf("  read only:                 %.3f ms\n", readMs);
    std::printf("  read + upload:             %.3f ms\n", plainMs);
    std::printf("  read + upload + mipmaps:   %.3f ms\n", mipmapMs);
    std::printf("ratio read+upload / read: %.2f\n", plainMs / readMs);
    std::printf("ratio read+upload+mipmaps / read: %.2f\n", mipmapMs / readMs);
    return 0;
}

} // namespace

int RunBenchmark() { return Run(); }

// Cost of writing a snapshot as a JPEG file, for a 640x480 picture and a
// 1920x1080 (full-screen) one, as a ratio to libjpeg-turbo's own command-line
// encoder on the same pixels in the same run:
//
//   cjpeg -quality 85 -sample 2x1 -outfile out.jpg picture.ppm
//
// cjpeg is a separate process, so its figure is the time of a whole run minus
// the time of a run on an 8x8 picture (process start, library loading); both
// are printed. It reads a PPM and writes its file without flushing it to the
// disk. It is run twice: as above (the accurate DCT, cjpeg's default) and
// with "-dct fast", the DCT the TurboJPEG API uses unless told otherwise,
// which gives exactly our file: the same work. Ours are printed three ways:
//   encode      - the picture encoded in memory;
//   file        - encoded and written through a temporary file that is
//                 flushed to the disk and renamed into place (what every
//                 picture file the program writes costs);
//   snapshot    - the same through the snapshot saver (free name in the folder).
// Rounds interleave all of them; medians are printed.
//
// Usage: picture_encode_bench [folder]   (default: a new folder in /tmp)
#include "pictures/picture_jpeg.h"
#include "pictures/snapshot_file.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRounds = 31;

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Milliseconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Something like a camera picture: smooth shading, some detail, sensor noise.
CPicture CameraLikePicture(int width, int height)
{
    CPicture picture = CPicture::MakeBgr(width, height);
    std::mt19937 random(42);
    std::normal_distribution<float> noise(0.0f, 4.0f);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture.Row(y);
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) / width, v = static_cast<float>(y) / height;
            const float shade = 90.0f + 80.0f * std::sin(3.0f * u + 2.0f * v);
            const float detail = 25.0f * std::sin(x * 0.21f) * std::cos(y * 0.17f);
            const float base[3] = {shade * 0.7f + detail, shade + 0.5f * detail, shade * 1.2f - detail};
            for (int c = 0; c < 3; ++c)
                row[3 * x + c] = static_cast<std::uint8_t>(std::clamp(base[c] + noise(random), 0.0f, 255.0f));
        }
    }
    return picture;
}

// The picture as a binary PPM (red, green, blue; rows from the top) for cjpeg.
void WritePpm(const std::string& path, const CPicture& picture)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.Width() << " " << picture.Height() << "\n255\n";
    std::vector<char> line(static_cast<std::size_t>(picture.Width()) * 3);
    for (int top = 0; top < picture.Height(); ++top) {
        const std::uint8_t* row = picture.Row(picture.Height() - 1 - top);
        for (int x = 0; x < picture.Width(); ++x) {
            line[3 * x] = static_cast<char>(row[3 * x + 2]);
            line[3 * x + 1] = static_cast<char>(row[3 * x + 1]);
            line[3 * x + 2] = static_cast<char>(row[3 * x]);
        }
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
}

// cjpeg's default DCT is the accurate one; "-dct fast" picks the one the
// TurboJPEG API (and so the program) uses by default.
bool RunCjpeg(const std::string& ppm, const std::string& jpeg, bool fastDct = false)
{
    const char* argv[] = {"cjpeg", "-quality", "85", "-sample", "2x1", "-outfile", jpeg.c_str(), ppm.c_str(), nullptr, nullptr, nullptr};
    if (fastDct) {
        argv[8] = argv[6]; // move the file names back to make room for the option
        argv[9] = argv[7];
        argv[5] = "-dct";
        argv[6] = "fast";
        argv[7] = "-outfile";
    }
    pid_t pid = 0;
    if (posix_spawnp(&pid, "cjpeg", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<char> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Figures {
    std::vector<double> encode, file, snapshot, cjpegRun, cjpegFastRun, cjpegTiny;
};

} // namespace

int main(int argc, char** argv)
{
    std::string folder;
    if (argc > 1) {
        folder = argv[1];
    } else {
        char pattern[] = "/tmp/morfello-encode-bench-XXXXXX";
        folder = mkdtemp(pattern) ? pattern : "/tmp";
    }
    const std::string tinyPpm = folder + "/tiny.ppm";
    WritePpm(tinyPpm, CameraLikePicture(8, 8));
    if (!RunCjpeg(tinyPpm, folder + "/tiny.jpg")) {
        std::fprintf(stderr, "cjpeg did not run (package libjpeg-turbo-progs)\n");
        return 1;
    }

    std::printf("JPEG file writing, quality 85, 4:2:2; medians of %d interleaved rounds, folder %s\n", kRounds,
                folder.c_str());
    std::printf("%-10s %10s %10s %10s %10s %10s %10s   %s\n", "picture", "encode", "file", "snapshot", "cjpeg",
                "cjpeg run", "cjpeg 8x8", "ratios to cjpeg: encode / file / snapshot");

    for (const auto& size : {std::pair<int, int>{640, 480}, {1920, 1080}}) {
        const CPicture picture = CameraLikePicture(size.first, size.second);
        const std::string ppm = folder + "/picture.ppm";
        WritePpm(ppm, picture);

        Figures f;
        std::uint32_t seconds = 1000000000u;
        std::size_t bytes = 0;
        for (int round = 0; round < kRounds; ++round) {
            f.encode.push_back(Milliseconds([&] {
                JpegCodec::EncodedJpeg jpeg;
                EncodePictureJpeg(picture, jpeg);
                bytes = jpeg.size;
            }));
            f.file.push_back(Milliseconds([&] { EncodeJpegFile(folder + "/ours.jpg", picture); }));
            f.snapshot.push_back(Milliseconds([&] { SaveSnapshotFile(folder, seconds++, picture); }));
            f.cjpegRun.push_back(Milliseconds([&] { RunCjpeg(ppm, folder + "/cjpeg.jpg"); }));
            f.cjpegFastRun.push_back(Milliseconds([&] { RunCjpeg(ppm, folder + "/cjpeg-fast.jpg", true); }));
            f.cjpegTiny.push_back(Milliseconds([&] { RunCjpeg(tinyPpm, folder + "/tiny.jpg"); }));
        }
        for (std::uint32_t s = 1000000000u; s < seconds; ++s)
            std::remove((folder + "/" + SnapshotFileName(s)).c_str());

        const double tiny = Median(f.cjpegTiny);
        const double cjpeg = Median(f.cjpegRun) - tiny;
        const double cjpegFast = Median(f.cjpegFastRun) - tiny;
        char name[32];
        std::snprintf(name, sizeof name, "%dx%d", size.first, size.second);
        std::printf("%-10s %8.2fms %8.2fms %8.2fms %8.2fms %8.2fms %8.2fms   %.2f / %.2f / %.2f\n", name,
                    Median(f.encode), Median(f.file), Median(f.snapshot), cjpeg, Median(f.cjpegRun), tiny,
                    Median(f.encode) / cjpeg, Median(f.file) / cjpeg, Median(f.snapshot) / cjpeg);
        std::printf("%-10s %8s   %8s   %8s   %8.2fms %8.2fms %8s     %.2f / %.2f / %.2f  (cjpeg -dct fast)\n", "", "",
                    "", "", cjpegFast, Median(f.cjpegFastRun), "", Median(f.encode) / cjpegFast,
                    Median(f.file) / cjpegFast, Median(f.snapshot) / cjpegFast);
        const bool same = ReadAll(folder + "/ours.jpg") == ReadAll(folder + "/cjpeg-fast.jpg");
        std::printf("%-10s ours %zu bytes, cjpeg's %ju, cjpeg -dct fast's %ju (%s ours)\n", "", bytes,
                    static_cast<std::uintmax_t>(std::filesystem::file_size(folder + "/cjpeg.jpg")),
                    static_cast<std::uintmax_t>(std::filesystem::file_size(folder + "/cjpeg-fast.jpg")),
                    same ? "byte for byte the same as" : "differs from");
    }
    std::printf("cjpeg = a cjpeg run minus a run on an 8x8 picture (process start and library loading)\n");
    return 0;
}

// What each picture taken costs in memory in the saved-picture strip: a real
// strip (list, scroll bar, CSavedPictureStrip) in a window on the display is
// given 400 thumbnails of 640x480 camera-like pictures, each brought into
// sight and painted as the program does, and the growth of this process's
// memory (and the X server's, which maps the toolkit's shared images) is
// divided by the pictures. The baseline, in the same run: the same thumbnails
// held as toolkit bitmaps in an image list drawn by the same list control,
// which is how the strip kept them before.
//
// Prints growth per picture (VmRSS, anonymous, shared; the X server's VmRSS)
// for both, the strip's against the goal (at most 40 kB per picture, program
// and X server together, shared images counted once), and the ratio of the two.
#include "bench_main.h"

#include "controls/no_scroll_list_ctrl.h"
#include "controls/skin_scroll_bar.h"
#include "gl_host/event_pump.h"
#include "pictures/picture_image.h"
#include "pictures/picture_resize.h"
#include "pictures/saved_picture_strip.h"

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/imaglist.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>

namespace {

constexpr int kPictures = 400;
constexpr double kGoalKbPerPicture = 40.0;

struct Memory {
    long rss = 0, anon = 0, shmem = 0; // kB
    long server = 0;                    // the X server's VmRSS, kB (0: not found)
};

long StatusField(const std::string& statusPath, const char* field)
{
    std::ifstream status(statusPath);
    const std::size_t length = std::strlen(field);
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, length, field) == 0)
            return std::atol(line.c_str() + length);
    return 0;
}

// The X server of this display: the Xvfb (or Xorg) process whose command line
// names the display.
std::string ServerStatusPath()
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr)
        return {};
    std::string found;
    DIR* processes = opendir("/proc");
    while (dirent* entry = processes ? readdir(processes) : nullptr) {
        const std::string pid = entry->d_name;
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream file("/proc/" + pid + "/cmdline");
        std::string arguments((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::string program = arguments.substr(0, arguments.find('\0'));
        if ((program.find("Xvfb") != std::string::npos || program.find("Xorg") != std::string::npos) &&
            arguments.find(std::string(1, '\0') + display + '\0') != std::string::npos)
            found = "/proc/" + pid + "/status";
    }
    if (processes)
        closedir(processes);
    return found;
}

Memory MemoryNow(const std::string& server)
{
    Memory m;
    m.rss = StatusField("/proc/self/status", "VmRSS:");
    m.anon = StatusField("/proc/self/status", "RssAnon:");
    m.shmem = StatusField("/proc/self/status", "RssShmem:");
    if (!server.empty())
        m.server = StatusField(server, "VmRSS:");
    return m;
}

// A camera-like 640x480 picture: a gradient under noise, different each time.
CPicture CameraPicture(std::mt19937& random)
{
    CPicture picture = CPicture::MakeBgr(640, 480);
    std::uniform_int_distribution<int> noise(0, 40);
    const int shift = noise(random);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            std::uint8_t* p = picture.Row(y) + 3 * x;
            p[0] = static_cast<std::uint8_t>((x / 3 + shift + noise(random)) & 0xFF);
            p[1] = static_cast<std::uint8_t>((y / 2 + noise(random)) & 0xFF);
            p[2] = static_cast<std::uint8_t>(((x + y) / 5 + noise(random)) & 0xFF);
        }
    return picture;
}

struct Growth {
    Memory before, after;
    double PerPicture(long Memory::*field) const
    {
        return static_cast<double>(after.*field - before.*field) / kPictures;
    }
};

// A window with a strip-sized list; add(n) files picture n, which is then
// brought into sight at the end of the list and painted.
Growth Measure(const std::string& server, const std::function<void(wxFrame&, CNoScrollListCtrl&)>& setUp,
               const std::function<void(const CPicture&)>& add)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "strip memory", wxDefaultPosition, wxSize(200, 440));
    auto* list = new CNoScrollListCtrl(frame, wxID_ANY, wxPoint(0, 0), wxSize(146, 400));
    setUp(*frame, *list);
    frame->Show();
    PumpEvents(200);
    std::mt19937 random(7);
    std::vector<CPicture> pictures;
    for (int i = 0; i < 8; ++i)
        pictures.push_back(CameraPicture(random));
    // One first, so one-time allocations are made before measuring.
    add(pictures[0]);
    PumpEvents(50);
    Growth growth;
    growth.before = MemoryNow(server);
    for (int n = 0; n < kPictures; ++n) {
        add(pictures[n % pictures.size()]);
        list->EnsureVisible(list->GetItemCount() - 1);
        list->Update();
        PumpEvents(1);
    }
    PumpEvents(200);
    growth.after = MemoryNow(server);
    frame->Destroy();
    PumpEvents(100);
    return growth;
}

void Print(const char* what, const Growth& g)
{
    std::printf("  %-34s %+7.1f kB VmRSS (%+.1f anonymous, %+.1f shared), X server %+7.1f kB\n", what,
                g.PerPicture(&Memory::rss), g.PerPicture(&Memory::anon), g.PerPicture(&Memory::shmem),
                g.PerPicture(&Memory::server));
}

// The program's growth and the X server's, the shared images both map
// counted once.
double Together(const Growth& g)
{
    return g.PerPicture(&Memory::rss) + std::max(0.0, g.PerPicture(&Memory::server) - g.PerPicture(&Memory::shmem));
}

int Run()
{
    const std::string server = ServerStatusPath();
    if (server.empty())
        std::fprintf(stderr, "the X server's process was not found: its memory is left out\n");

    std::unique_ptr<CSavedPictureStrip> strip;
    const Growth compact = Measure(
        server,
        [&](wxFrame& frame, CNoScrollListCtrl& list) {
            auto* bar = new CSkinScrollBar;
            bar->Create(&frame, wxID_ANY, wxRect(0, 404, 146, 17));
            strip = std::make_unique<CSavedPictureStrip>(list, *bar);
        },
        [&](const CPicture& picture) {
            strip->AddThumbnail(MakeThumbnail(picture), "1700000000.jpg");
            strip->UpdateScrollBar();
        });
    strip.reset();

    wxImageList images(128, 96, false, 1);
    CNoScrollListCtrl* bitmapList = nullptr;
    const Growth bitmaps = Measure(
        server, [&](wxFrame&, CNoScrollListCtrl& list) { (bitmapList = &list)->SetImageList(&images); },
        [&](const CPicture& picture) {
            const int image = images.Add(wxBitmap(PictureToImage(MakeThumbnail(picture)), 24));
            const int item = bitmapList->InsertItem(bitmapList->GetItemCount(), "1700000000.jpg", image);
            bitmapList->SetItemPosition(item, CSavedPictureStrip::ItemPosition(item));
        });

    std::printf("memory per picture in the strip, %d thumbnails of 640x480 pictures brought into sight one by one\n",
                kPictures);
    Print("thumbnails kept compactly:", compact);
    Print("thumbnails as toolkit bitmaps:", bitmaps);
    const double compactKb = Together(compact);
    const double bitmapKb = Together(bitmaps);
    std::printf("per picture, program and X server: %.1f kB compact (goal <= %.0f kB), %.1f kB as bitmaps\n", compactKb,
                kGoalKbPerPicture, bitmapKb);
    std::printf("ratio compact / bitmaps: %.2f\n", bitmapKb > 0 ? compactKb / bitmapKb : 0.0);
    return 0;
}

} // namespace

int RunBenchmark() { return Run(); }

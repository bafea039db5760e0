// The whole program's main window with a fake 640x480 camera at 25 frames per
// second (through the test plugin), rendering every 40 ms (Mesa's software
// renderer under xvfb-run):
//
//  1. the time from the start of the process to the main window's first
//     painted form, against a plain window of the same size made and painted
//     in the same process afterwards;
//  2. whole-process CPU per second with the effect list refreshing every 2 s,
//     as a ratio to the same window with the effect list hidden and its
//     refresh stopped (alternating phases, so drift affects both alike).
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/main_window_bench
#include "app/app_constants.h"
#include "app/main_form_view.h"
#include "app/main_frame.h"
#include "app/morfello_app.h"
#include "base/settings_store.h"
#include "capture/camera.h"
#include "capture/gst_capture_framework.h"
#include "controls/no_scroll_list_ctrl.h"
#include "fakes/fake_cameras.h"
#include "gl_host/event_pump.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPhaseMs = 6000;
constexpr int kRounds = 2;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Pumps events until the flag is set; false after the time limit.
bool PumpUntil(const bool& flag, int limitMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
    while (!flag && Clock::now() < end)
        PumpEvents(1);
    return flag;
}

// CPU milliseconds per second of wall time over one phase.
double MeasurePhase()
{
    PumpEvents(500); // let the change settle
    const double cpu0 = CpuSeconds();
    const auto start = Clock::now();
    PumpEvents(kPhaseMs);
    return (CpuSeconds() - cpu0) * 1000.0 / (MillisecondsSince(start) / 1000.0);
}

void ShowEffectList(CMainFormView& form, bool show)
{
    form.EffectList()->Show(show);
    if (show)
        form.StartPreviewTimer();
    else
        form.StopPreviewTimer();
}

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

int Run(Clock::time_point processStart)
{
    // A fresh config and picture folder; high quality for 640x480 frames.
    const std::string home = (std::filesystem::temp_directory_path() / "morfello-bench-XXXXXX").string();
    std::string folder = home;
    if (!mkdtemp(folder.data()))
        return 1;
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
    MorfelloSettings settings;
    settings.HighQuality = 1;
    SetFolderText(settings.SaveFolder, wxString::FromUTF8(folder));
    SaveSettings(settings);
    SetFakeCameras("name=Bench Cam,formats=YUY2@640x480,fps=25,picture=" + PortraitPicturePath());

    const double wxReadyMs = MillisecondsSince(processStart);
    // GStreamer's own start (its plugin registry) is timed apart.
    const auto gstStart = Clock::now();
    InitCaptureFramework();
    const double gstMs = MillisecondsSince(gstStart);

    // 1. Start to first paint.
    const auto createStart = Clock::now();
    CMainFrame* frame = CreateMainWindow(MainFrameServices::Default(), false);
    if (!frame)
        return 1;
    bool painted = false;
    frame->Form()->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    });
    const double madeMs = MillisecondsSince(createStart);
    frame->Show();
    if (!PumpUntil(painted, 10000)) {
        std::fprintf(stderr, "the main window was never painted\n");
        return 1;
    }
    const double morfelloPaintMs = MillisecondsSince(createStart);

    // Live picture, frames flowing, effect list filled.
    const auto liveStart = Clock::now();
    while (!frame->IsStartUpFinished() && MillisecondsSince(liveStart) < 20000)
        PumpEvents(10);
    frame->View().Unfreeze();
    PumpEvents(2500);
    if (!frame->Camera() || !frame->Camera()->IsRunning()) {
        std::fprintf(stderr, "the fake camera did not start\n");
        return 1;
    }

    // 2. CPU with and without the effect list.
    double withList = 0, withoutList = 0;
    for (int round = 0; round < kRounds; ++round) {
        ShowEffectList(*frame->Form(), true);
        withList += MeasurePhase();
        ShowEffectList(*frame->Form(), false);
        withoutList += MeasurePhase();
    }
    withList /= kRounds;
    withoutList /= kRounds;
    frame->Close(true);
    PumpEvents(200);

    // Baseline: a plain window of the same size, made and painted now.
    const auto plainStart = Clock::now();
    auto* plain = new wxFrame(nullptr, wxID_ANY, "plain", wxDefaultPosition,
                              wxSize(AppConst::kFrameWidth, AppConst::kFrameHeight));
    auto* panel = new wxPanel(plain);
    bool plainPainted = false;
    panel->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        plainPainted = true;
        event.Skip();
    });
    plain->Show();
    PumpUntil(plainPainted, 10000);
    const double plainPaintMs = MillisecondsSince(plainStart);
    plain->Destroy();
    PumpEvents(100);

    std::filesystem::remove_all(folder);

    std::printf("Start-up\n");
    std::printf("  process start to toolkit ready          %8.1f ms\n", wxReadyMs);
    std::printf("  GStreamer started                       %8.1f ms\n", gstMs);
    std::printf("  main window made (not shown yet)        %8.1f ms\n", madeMs);
    std::printf("  main window made to first painted form  %8.1f ms\n", morfelloPaintMs);
    std::printf("  process start to first painted form     %8.1f ms\n", wxReadyMs + gstMs + morfelloPaintMs);
    std::printf("  plain window made to first paint        %8.1f ms (baseline)\n", plainPaintMs);
    std::printf("  ratio main window / plain window        %8.2f\n", morfelloPaintMs / plainPaintMs);
    std::printf("CPU, fake 640x480 camera at 25 fps, rendering every 40 ms (%d x %d s per phase)\n", kRounds,
                kPhaseMs / 1000);
    std::printf("  effect list refreshing                  %8.1f ms CPU per s\n", withList);
    std::printf("  effect list hidden, not refreshed       %8.1f ms CPU per s (baseline)\n", withoutList);
    std::printf("  ratio refreshing / hidden               %8.3f\n", withList / withoutList);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const auto processStart = Clock::now();
    UseFakeCameraPlugins();
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "wx could not start (run under xvfb-run)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    PrepareApplication();
    int result = 0;
    {
        wxEventLoop loop;
        wxEventLoopActivator activate(&loop);
        result = Run(processStart);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

#include "fakes/fake_cameras.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The system plugins the capture chain and the fake cameras need.
constexpr const char* kSystemPlugins[] = {
    "libgstcoreelements.so", "libgstvideotestsrc.so", "libgstvideoconvertscale.so", "libgstapp.so",
    "libgstjpeg.so",         "libgstpng.so",          "libgstimagefreeze.so",
    "libgstvideofilter.so", // videobalance, for cameras with a colour balance
    // recording (fake microphones play audiotestsrc) and reading recordings back
    "libgstvideorate.so", "libgstaudioconvert.so", "libgstaudioresample.so", "libgstaudiotestsrc.so",
    "libgstvpx.so", "libgstopus.so", "libgstmatroska.so", "libgstplayback.so", "libgsttypefindfunctions.so",
    "libgstvideocrop.so",   // cameras without a standard width are cropped to 4:3
};

constexpr const char* kCamerasVariable = "MORFELLO_FAKE_CAMERAS";

std::string g_folder;

// A function of the fake camera plugin, once GStreamer has loaded it.
void* PluginFunction(const char* name)
{
    const std::string path = std::string(MORFELLO_FAKE_PLUGIN_DIR) + "/libgstmorfellofakecameras.so";
    void* plugin = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!plugin)
        return nullptr;
    void* function = dlsym(plugin, name);
    dlclose(plugin); // the loader's own reference stays
    return function;
}

void RemoveFolder()
{
    std::error_code ignored;
    if (!g_folder.empty())
        fs::remove_all(g_folder, ignored);
}

void SetBoth(const char* name, const std::string& value)
{
    // GStreamer prefers the variables with the version suffix: set both.
    setenv(name, value.c_str(), 1);
    setenv((std::string(name) + "_1_0").c_str(), value.c_str(), 1);
}

} // namespace

void UseFakeCameraPlugins()
{
    if (!g_folder.empty())
        return;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/morfello-gst-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return;
    g_folder = pattern;
    std::atexit(RemoveFolder);

    const fs::path plugins = fs::path(g_folder) / "system-plugins";
    fs::create_directories(plugins);
    for (const char* name : kSystemPlugins) {
        const fs::path original = fs::path(MORFELLO_GST_SYSTEM_PLUGIN_DIR) / name;
        std::error_code error;
        if (fs::exists(original, error))
            fs::create_symlink(original, plugins / name, error);
    }
    SetBoth("GST_PLUGIN_SYSTEM_PATH", plugins.string());
    SetBoth("GST_PLUGIN_PATH", MORFELLO_FAKE_PLUGIN_DIR);
    SetBoth("GST_REGISTRY", (fs::path(g_folder) / "registry.bin").string());
    // Scan in this process: a sanitizer build of the fake plugin cannot be
    // loaded by the stock plugin scanner.
    setenv("GST_REGISTRY_FORK", "no", 1);
    unsetenv(kCamerasVariable);
}

void SetFakeCameras(const std::string& description)
{
    setenv(kCamerasVariable, description.c_str(), 1);
    // A running device monitor hears of the change as a real one would.
    if (auto update = reinterpret_cast<void (*)()>(PluginFunction("morfello_fake_cameras_update")))
        update();
}

int LiveFakeCameraElements()
{
    auto alive = reinterpret_cast<int (*)()>(PluginFunction("morfello_fake_cameras_alive"));
    return alive ? alive() : 0;
}

int StreamingFakeCameraRate()
{
    auto rate = reinterpret_cast<int (*)()>(PluginFunction("morfello_fake_cameras_streaming_rate"));
    return rate ? rate() : 0;
}

void FailFakeCameraStreams()
{
    if (auto fail = reinterpret_cast<void (*)()>(PluginFunction("morfello_fake_cameras_fail_streams")))
        fail();
}

int FakeCameraFramesSent()
{
    auto sent = reinterpret_cast<int (*)()>(PluginFunction("morfello_fake_cameras_frames_sent"));
    return sent ? sent() : 0;
}

std::string PortraitPicturePath()
{
    return (fs::path(MORFELLO_FAKES_DATA_DIR) / "portrait.png").string();
}

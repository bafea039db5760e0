// Fuzz target: the settings file ($XDG_CONFIG_HOME/Morfello.conf) read by
// LoadSettings, then saved and read again, as a start and a close of the
// program would do with it.
#include "fuzz_input_file.h"

#include "base/settings_store.h"

#include <wx/init.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

std::unique_ptr<FuzzInputFile> g_settingsFile;
std::unique_ptr<wxInitializer> g_wx;

bool SameSettings(const MorfelloSettings& a, const MorfelloSettings& b)
{
    return std::strcmp(a.SaveFolder, b.SaveFolder) == 0 && a.DeviceIdx == b.DeviceIdx &&
           a.PictureDelay == b.PictureDelay && a.NoLogo == b.NoLogo && a.HighQuality == b.HighQuality &&
           a.AutoFullScreen == b.AutoFullScreen;
}

bool Terminated(const FolderBuffer& folder) { return std::memchr(folder, '\0', sizeof folder) != nullptr; }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // wx's base library only (no display): the store is a wxFileConfig.
    g_wx = std::make_unique<wxInitializer>();
    if (!g_wx->IsOk())
        std::abort();
    // The settings file alone in a fresh folder, named by XDG_CONFIG_HOME.
    g_settingsFile = std::make_unique<FuzzInputFile>("Morfello.conf");
    setenv("XDG_CONFIG_HOME", g_settingsFile->Folder().c_str(), 1);
    if (SettingsFilePath() != wxString::FromUTF8(g_settingsFile->Path().c_str()))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    g_settingsFile->Write(data, size);
    MorfelloSettings loaded;
    std::memset(loaded.SaveFolder, 'x', sizeof loaded.SaveFolder); // no terminator left over from before
    LoadSettings(loaded);
    FUZZ_CHECK(Terminated(loaded.SaveFolder));

    // What was read is what the next start reads after this run saved it.
    SaveSettings(loaded);
    MorfelloSettings again;
    LoadSettings(again);
    FUZZ_CHECK(Terminated(again.SaveFolder));
    FUZZ_CHECK(SameSettings(loaded, again));
    return 0;
}

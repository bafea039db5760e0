// Fuzz target: the settings file ($XDG_CONFIG_HOME/Morfello.conf) read by
// LoadSettings, then saved and read again, as a start and a close of the
// program would do with it.
#include "fuzz_input_file.h"

#include "base/settings_store.h"

#include <wx/init.h>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<FuzzInputFile> g_settingsFile;
std::unique_ptr<wxInitializer> g_wx;

bool SameSettings(const MorfelloSettings& a, const MorfelloSettings& b)
{
    return a.SaveFolder == b.SaveFolder && a.DeviceIdx == b.DeviceIdx &&
           a.PictureDelay == b.PictureDelay && a.NoLogo == b.NoLogo && a.HighQuality == b.HighQuality &&
           a.AutoFullScreen == b.AutoFullScreen;
}

// Whatever the file holds, the folder read is empty or a whole path the
// system can take, not one relative to wherever the program started.
bool Usable(const std::string& folder)
{
    return folder.size() <= kMaxFolderBytes && (folder.empty() || folder[0] == '/');
}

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
    LoadSettings(loaded);
    FUZZ_CHECK(Usable(loaded.SaveFolder));

    // What was read is what the next start reads after this run saved it.
    SaveSettings(loaded);
    MorfelloSettings again;
    LoadSettings(again);
    FUZZ_CHECK(Usable(again.SaveFolder));
    FUZZ_CHECK(SameSettings(loaded, again));
    return 0;
}

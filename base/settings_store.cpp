#include "base/settings_store.h"

#include <wx/debug.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <climits>
#include <memory>

namespace {

// Settings failures are silent, but wx reports file problems through its log
// and some damaged files (an empty key, a group header given twice) trip its
// internal assertions while parsing; a GUI program shows either as a modal
// dialog. wx copes with such files either way (its release builds skip the
// checks), so both stay off while a store object lives: its destructor flushes
// again when an earlier flush failed.
class QuietStoreAccess {
public:
    QuietStoreAccess() : oldAssertHandler_(wxSetAssertHandler(IgnoreAssertion)) {}
    ~QuietStoreAccess() { wxSetAssertHandler(oldAssertHandler_); }
    QuietStoreAccess(const QuietStoreAccess&) = delete;
    QuietStoreAccess& operator=(const QuietStoreAccess&) = delete;

private:
    static void IgnoreAssertion(const wxString&, int, const wxString&, const wxString&, const wxString&) {}

    wxLogNull noLog_;
    wxAssertHandler_t oldAssertHandler_;
};

// Our own config object: wx's global one (wxConfigBase::Get) is never made or touched.
// Open it only inside a QuietStoreAccess.
std::unique_ptr<wxFileConfig> OpenStore()
{
    // Strictly UTF-8: a file that is not (damaged, or saved as UTF-16 by some
    // editor) reads as empty and is written anew as UTF-8 by the next save. wx's
    // automatic detection would write UTF-16 back without its byte order mark,
    // which no later load could read.
    auto store = std::make_unique<wxFileConfig>(SettingsConst::kAppName, SettingsConst::kVendorName,
                                                SettingsFilePath(), wxString(), wxCONFIG_USE_LOCAL_FILE,
                                                wxConvUTF8);
    // A folder name may hold '$': no environment variables are expanded.
    store->SetExpandEnvVars(false);
    store->SetPath(SettingsConst::kGroup);
    return store;
}

int ReadInt(const wxFileConfig& store, const char* name)
{
    wxString text;
    long value = 0;
    if (!store.Read(name, &text) || !text.Trim().ToLong(&value) || value < INT_MIN || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

} // namespace

MorfelloSettings& AppSettings()
{
    static MorfelloSettings settings;
    return settings;
}

wxString SettingsFilePath()
{
    // The XDG file layout, asked for here rather than set for the whole program.
    wxString configHome;
    if (!wxGetEnv("XDG_CONFIG_HOME", &configHome) || !wxIsAbsolutePath(configHome))
        configHome = wxFileName::GetHomeDir() + "/.config";
    return wxFileName(configHome, wxString(SettingsConst::kAppName) + ".conf").GetFullPath();
}

void LoadSettings(MorfelloSettings& settings)
{
    const QuietStoreAccess quiet;
    const std::unique_ptr<wxFileConfig> store = OpenStore();

    settings.SaveFolder.clear();
    wxString folder;
    if (store->Read(SettingsConst::kSaveFolder, &folder))
        SetFolderText(settings.SaveFolder, folder);

    settings.DeviceIdx = ReadInt(*store, SettingsConst::kDeviceIdx);
    settings.PictureDelay = ReadInt(*store, SettingsConst::kPictureDelay);
    settings.NoLogo = ReadInt(*store, SettingsConst::kNoLogo);
    settings.HighQuality = ReadInt(*store, SettingsConst::kHighQuality);
    settings.AutoFullScreen = ReadInt(*store, SettingsConst::kAutoFullScreen);
}

void SaveSettings(const MorfelloSettings& settings)
{
    const QuietStoreAccess quiet;
    // wx cannot write its file into a folder that does not exist yet.
    const wxFileName file(SettingsFilePath());
    if (!wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL))
        return;

    // wx writes a temporary file beside the old one and renames it over it only
    // when every line was written, so a full disk leaves the old file intact.
    const std::unique_ptr<wxFileConfig> store = OpenStore();
    store->Write(SettingsConst::kSaveFolder, GetFolderText(settings.SaveFolder));
    store->Write(SettingsConst::kDeviceIdx, settings.DeviceIdx);
    store->Write(SettingsConst::kPictureDelay, settings.PictureDelay);
    store->Write(SettingsConst::kNoLogo, settings.NoLogo);
    store->Write(SettingsConst::kHighQuality, settings.HighQuality);
    store->Flush();
}

#include "base/settings_store.h"

#include <wx/debug.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <climits>
#include <memory>
#include <vector>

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

namespace {

// Copies every group and value under the source's current path into the
// target at the same path.
void CopyValues(wxFileConfig& source, wxFileConfig& target)
{
    const wxString path = source.GetPath();
    wxString name;
    long index = 0;
    for (bool more = source.GetFirstEntry(name, index); more; more = source.GetNextEntry(name, index)) {
        wxString value;
        if (source.Read(name, &value)) {
            target.SetPath(path);
            target.Write(name, value);
        }
    }
    std::vector<wxString> groups;
    for (bool more = source.GetFirstGroup(name, index); more; more = source.GetNextGroup(name, index))
        groups.push_back(name);
    for (const wxString& group : groups) {
        source.SetPath(path == "/" ? "/" + group : path + "/" + group);
        target.SetPath(source.GetPath());
        CopyValues(source, target);
    }
    source.SetPath(path);
    target.SetPath(path);
}

} // namespace

void SaveSettings(const MorfelloSettings& settings)
{
    const QuietStoreAccess quiet;
    // The folder for the file must exist before anything can be written there.
    const wxFileName file(SettingsFilePath());
    if (!wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL))
        return;

    // The file is written afresh from what was read: every group and value
    // that could be read is kept, lines that could not be read are not. The
    // store's own in-place editing keeps such lines where they stood and puts
    // new groups in between, so they would belong to another group at the
    // next load: a damaged file would change its meaning at every start.
    const std::unique_ptr<wxFileConfig> old = OpenStore();
    old->SetPath("/");
    wxMemoryInputStream nothing(nullptr, 0);
    wxFileConfig fresh(nothing, wxConvUTF8);
    fresh.SetExpandEnvVars(false);
    CopyValues(*old, fresh);

    fresh.SetPath(SettingsConst::kGroup);
    fresh.Write(SettingsConst::kSaveFolder, GetFolderText(settings.SaveFolder));
    fresh.Write(SettingsConst::kDeviceIdx, settings.DeviceIdx);
    fresh.Write(SettingsConst::kPictureDelay, settings.PictureDelay);
    fresh.Write(SettingsConst::kNoLogo, settings.NoLogo);
    fresh.Write(SettingsConst::kHighQuality, settings.HighQuality);

    // A temporary file beside the old one, renamed over it only when every
    // line was written: a full disk leaves the old file as it was.
    wxTempFileOutputStream out(file.GetFullPath());
    if (!out.IsOk() || !fresh.Save(out, wxConvUTF8) || !out.Close())
        out.Discard();
}

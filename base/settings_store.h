// The six per-user settings and the store that keeps them between runs: a
// small text file in the user's config folder ($XDG_CONFIG_HOME/Morfello.conf).
// Settings failures are silent: a missing or damaged store gives the defaults,
// a store that cannot be written is left as it was.
#pragma once

#include "base/folder_text.h"

#include <wx/string.h>

#include <string>

namespace SettingsConst {

constexpr const char* kAppName = "Morfello";
constexpr const char* kVendorName = "Zanthrop";
// The group inside the file that holds the values.
constexpr const char* kGroup = "/Software/Zanthrop/Morfello";

constexpr const char* kSaveFolder = "SaveFolder";
constexpr const char* kDeviceIdx = "DeviceIdx";
constexpr const char* kPictureDelay = "PictureDelay";
constexpr const char* kNoLogo = "NoLogo";
constexpr const char* kHighQuality = "HighQuality";
constexpr const char* kAutoFullScreen = "AutoFullScreen";

} // namespace SettingsConst

struct MorfelloSettings {
    // Folder into which pictures are saved, as a path ("~" and relative
    // folders resolved when read); empty: the current directory.
    std::string SaveFolder;
    // Row of the capture device list to open.
    int DeviceIdx = 0;
    // "Wait 3 Seconds Before Taking Picture".
    int PictureDelay = 0;
    // 1 leaves out the start-up picture of the video view.
    int NoLogo = 0;
    // 1 asks for 640 x 480 capture, 0 for 320 x 240 (loading always sets it).
    int HighQuality = 1;
    // 1 starts in full screen. Only ever read: saving leaves the stored value alone.
    int AutoFullScreen = 0;
};

// Where the settings are kept.
wxString SettingsFilePath();

// Reads all six settings. A value that is missing, not a whole number that fits
// an int, or (SaveFolder) longer than a folder path can be gets its default:
// 0, or empty. A SaveFolder of "~/..." or a relative one is read as a folder
// in the home folder.
void LoadSettings(MorfelloSettings& settings);

// Writes SaveFolder, DeviceIdx, PictureDelay, NoLogo and HighQuality, keeping
// everything else in the store. Creates the config folder when needed.
void SaveSettings(const MorfelloSettings& settings);

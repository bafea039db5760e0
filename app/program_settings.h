// The program's settings while it runs, with one owner (the main window):
// read from the store once at start, written back when the user changes one
// and at close. Who needs a setting is handed this object, or only the value
// it needs; nothing reaches the settings through a global.
//
// Values the program adjusts by itself while it runs (the camera row that
// follows its camera through the list, High Quality falling back to 320 x 240)
// are written at close with the rest.
#pragma once

#include "base/settings_store.h"

#include <string>

class CProgramSettings {
public:
    CProgramSettings() = default;
    explicit CProgramSettings(const MorfelloSettings& values) : values_(values) {}

    // Reads every value from the store; a missing or damaged store gives the defaults.
    void Load() { LoadSettings(values_); }
    // Writes the store, keeping what else it holds.
    void Save() const { SaveSettings(values_); }

    const MorfelloSettings& Values() const { return values_; }
    MorfelloSettings& Values() { return values_; }

    // The folder pictures are written into, as file-system text (empty: the
    // current folder).
    const std::string& SaveFolder() const { return values_.SaveFolder; }
    bool PictureDelay() const { return values_.PictureDelay != 0; }
    bool NoLogo() const { return values_.NoLogo != 0; }
    bool HighQuality() const { return values_.HighQuality != 0; }
    bool AutoFullScreen() const { return values_.AutoFullScreen != 0; }

    // The user's own changes: each is written at once, so that a program that
    // ends without closing (a crash, a power cut) keeps it.
    void SetPictureDelay(bool on);

private:
    MorfelloSettings values_;
};

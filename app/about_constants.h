// Numbers, texts and colours of the About box and its link labels, in one place.
#pragma once

#include <wx/colour.h>

namespace AboutConst {

constexpr const char* kCaption = "About Morfello";
// Client size of the box, in dialog units.
constexpr int kWidthUnits = 314;
constexpr int kHeightUnits = 194;

// Control ids.
constexpr int kIdMailLink = 1038;
constexpr int kIdWebLink = 1037;
constexpr int kIdLogo = 1031;
constexpr int kIdOk = 1030;

// The texts of the box and where they stand (x, y, width, height in dialog units).
struct TextPlace {
    const char* text;
    int x, y, width, height;
};
constexpr TextPlace kTexts[] = {
    {"Morfello 1.4", 17, 14, 119, 8},
    {"Programming: the Morfello team", 17, 30, 110, 9},
    {"Design:", 17, 42, 33, 9},
    {"Zanthrop Studio", 64, 42, 56, 9},
    {"Pull a face - the mirror pulls a funnier one.", 17, 65, 152, 8},
    {"Contact:", 18, 78, 27, 9},
    {"Web:", 19, 92, 27, 9},
};
constexpr TextPlace kMailLinkPlace = {nullptr, 50, 78, 95, 9};
constexpr TextPlace kWebLinkPlace = {nullptr, 50, 92, 111, 9};
constexpr TextPlace kLogoPlace = {nullptr, 185, 49, 77, 62};
constexpr TextPlace kOkPlace = {nullptr, 138, 156, 50, 14};

// The mail link opens a new message with this subject.
constexpr const char* kMailSubject = "?subject=Morfello";

// --- Logo animation ---
// Frame 44 stays up this long when the box opens, then the frames run from 0.
constexpr int kFirstShowMs = 1000;
constexpr int kFrameMs = 90;
constexpr int kFrame0Ms = 100;
constexpr int kPauseFrame1 = 5;
constexpr int kPauseFrame2 = 26;
constexpr int kPauseMs = 1000;
constexpr int kLastFrameMs = 4000;

// --- Link labels ---
inline wxColour UnvisitedLinkColour() { return wxColour(100, 100, 255); }
inline wxColour VisitedLinkColour() { return wxColour(255, 255, 255); }

} // namespace AboutConst

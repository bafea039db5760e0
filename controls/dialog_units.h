// Dialog layouts given in dialog units, the way dialog templates measure them:
// a horizontal unit is a quarter and a vertical unit an eighth of the
// template font's character cell, which is 6 x 13 pixels for the 8-point
// sans-serif font of every dialog of the program. Converting with that fixed
// cell keeps the dialogs at the pixel sizes their artwork was drawn for,
// whatever font the desktop uses.
#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>

namespace DialogUnits {

constexpr int kCellWidth = 6;
constexpr int kCellHeight = 13;
constexpr int kTemplateFontPoints = 8;

// Rounded to the nearest pixel.
constexpr int ToPixelsX(int units) { return (units * kCellWidth + 2) / 4; }
constexpr int ToPixelsY(int units) { return (units * kCellHeight + 4) / 8; }

inline wxPoint ToPixels(const wxPoint& units) { return wxPoint(ToPixelsX(units.x), ToPixelsY(units.y)); }
inline wxSize ToPixels(const wxSize& units) { return wxSize(ToPixelsX(units.x), ToPixelsY(units.y)); }

// The template font: 8-point sans serif.
inline wxFont TemplateFont() { return wxFont(wxFontInfo(kTemplateFontPoints).Family(wxFONTFAMILY_SWISS)); }

} // namespace DialogUnits

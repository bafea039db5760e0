// Numbers and colours of the skinned controls (buttons, bitmap scroll bar,
// icon list), in one place.
#pragma once

#include <wx/colour.h>

namespace ControlConst {

// --- Top-level windows ---
// Before a window first shows, the program waits at most this long for the
// window manager to tell the size of the frame it will put around it, and
// looks this often whether the answer came.
constexpr int kFrameExtentsWaitMs = 500;
constexpr int kFrameExtentsPollMs = 5;

// --- Skinned button ---
// The colour that every button bitmap leaves transparent.
inline wxColour DefaultKeyColour() { return wxColour(0, 0, 0); }

// --- Bitmap scroll bar ---
// Timers of the bar: one arrow step per tick while an arrow is held, the
// wait before the repeat starts, and the watch that notices the pointer
// leaving the thumb.
constexpr int kArrowRepeatMs = 100;
constexpr int kArrowDelayMs = 150;
constexpr int kHoverWatchMs = 50;

// Sizes used until the artwork says otherwise.
constexpr int kDefaultArrowWidth = 25;
constexpr int kDefaultThumbWidth = 25;
constexpr int kDefaultThumbHeight = 12;
// Positions moved by one arrow step.
constexpr int kDefaultLineStep = 100;

// Body colours of the thumb.
inline wxColour DefaultThumbColour() { return wxColour(0, 0, 0); }
inline wxColour DefaultHotThumbColour() { return wxColour(255, 204, 0); }

// Marker pixels in the recolourable thumb picture: replaced when the thumb is
// drawn. Anything else in that picture is drawn as it is.
inline wxColour ThumbBodyMarker() { return wxColour(0, 0, 1); }       // the thumb colour
inline wxColour ThumbLeftTrackMarker() { return wxColour(0, 0, 3); }  // the track at its left end
inline wxColour ThumbRightTrackMarker() { return wxColour(0, 0, 4); } // the track at its right end

// --- Icon list ---
// Width of the border drawn around the selected item.
constexpr int kSelectionBorderWidth = 2;
// Gap between an item's picture and its label.
constexpr int kLabelGap = 2;

} // namespace ControlConst

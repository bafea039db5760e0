// Where every control of the main form sits (form client pixels). The form
// is 812 x 630 on black: the saved-picture strip on the left, the video area
// in its frame, the effect list along the bottom and the Photo button.
#pragma once

#include "app/app_constants.h"
#include "resources/resource_ids.h"

#include <wx/gdicmn.h>

namespace FormLayout {

enum class Kind {
    List,        // one of the two icon lists
    FramePiece,  // a piece of artwork around the strip, the video or the effect list
    Placeholder, // a place kept for a scroll bar (hidden once the bar is made)
    VideoArea,   // the black frame the GL view is created in
    PhotoButton, // sized to its bitmap
};

struct Place {
    int id;
    Kind kind;
    int x, y, width, height;
    int bitmap; // frame pieces: the resource id of their picture; else 0
};

constexpr Place kPlaces[] = {
    {AppConst::kPictureStripId, Kind::List, 2, 10, 146, 446, 0},
    {1022, Kind::FramePiece, 2, 0, 146, 10, ResourceId::kFrameAboveStrip},
    {1021, Kind::FramePiece, 2, 456, 146, 44, ResourceId::kFrameBelowStrip},
    {AppConst::kStripScrollPlaceId, Kind::Placeholder, 2, 502, 146, 12, 0},
    {AppConst::kVideoAreaId, Kind::VideoArea, AppConst::kVideoX, AppConst::kVideoY, AppConst::kVideoWidth,
     AppConst::kVideoHeight, 0},
    {1025, Kind::FramePiece, 151, 0, 660, 10, ResourceId::kFrameAboveVideo},
    {1024, Kind::FramePiece, 151, 490, 660, 10, ResourceId::kFrameBelowVideo},
    {1026, Kind::FramePiece, 151, 10, 10, 480, ResourceId::kFrameLeftOfVideo},
    {1027, Kind::FramePiece, 801, 10, 10, 480, ResourceId::kFrameRightOfVideo},
    {AppConst::kEffectListId, Kind::List, 193, 505, 608, 100, 0},
    {1029, Kind::FramePiece, 154, 500, 39, 105, ResourceId::kFrameEffectListLeft},
    {1030, Kind::FramePiece, 801, 505, 10, 100, ResourceId::kFrameEffectListRight},
    {AppConst::kEffectScrollPlaceId, Kind::Placeholder, 165, 608, 646, 12, 0},
    // The button takes the size of its bitmap (111 x 95).
    {AppConst::kPhotoButtonId, Kind::PhotoButton, 26, 520, 111, 95, 0},
};

// On a screen too small for it the form is shown smaller as a whole: every
// place, picture, list and hit area by one factor, this layout's. At 1 it is
// exactly as above.

// The smallest factor the form is shown at; below it the pictures would be
// too small to use, and the window goes past the screen instead.
constexpr double kSmallestScale = 0.5;

// The factor at which the form fits room (client pixels the window may
// have), the window's own client height counted: 1 where it fits as drawn.
double ScaleToFit(const wxSize& room);

// The form's rectangle (x, y, width, height) at a factor: every edge scaled
// and rounded, so pieces that meet as drawn still meet.
wxRect ScaledRect(const wxRect& drawn, double scale);
// A place at a factor.
inline wxRect ScaledPlace(const Place& place, double scale)
{
    return ScaledRect(wxRect(place.x, place.y, place.width, place.height), scale);
}

} // namespace FormLayout

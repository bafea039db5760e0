// Numeric ids of the program's built-in resources (bitmaps, JPEG pictures and
// the icon), in one place. The pictures themselves live in resources/ as
// bitmaps/<id>.png, jpeg/<id>.jpg and icons/morfello-<size>.png; they are
// compiled into the program and found by these ids (resource_store.h).
#pragma once

namespace ResourceId {

// The main window's icon (several sizes under one id).
constexpr int kMainIcon = 128;

// Skinned button bitmaps: rest, mouse over, pressed (also shown while disabled).
constexpr int kPhotoNormal = 133, kPhotoHover = 136, kPhotoPressed = 135;          // 111 x 95
constexpr int kCloseNormal = 220, kCloseHover = 221, kClosePressed = 222;          // 67 x 61
constexpr int kPrevNormal = 223, kPrevHover = 224, kPrevPressed = 225;             // 57 x 41
constexpr int kNextNormal = 226, kNextHover = 227, kNextPressed = 228;             // 60 x 41
constexpr int kPrintNormal = 350, kPrintHover = 349, kPrintPressed = 351;          // 55 x 45
constexpr int kDeleteNormal = 352, kDeleteHover = 353, kDeletePressed = 354;       // 62 x 45
constexpr int kOkNormal = 229, kOkHover = 230, kOkPressed = 231;                   // 62 x 45
constexpr int kCancelNormal = 232, kCancelHover = 233, kCancelPressed = 234;       // 73 x 45
constexpr int kBrowseNormal = 235, kBrowseHover = 236, kBrowsePressed = 237;       // 91 x 35
constexpr int kConfigureNormal = 238, kConfigureHover = 239, kConfigurePressed = 240; // 85 x 35

// Bitmap scroll bar parts.
constexpr int kScrollLeftArrow = 201;   // 14 x 12
constexpr int kScrollRightArrow = 202;  // 14 x 12
constexpr int kScrollTrack = 203;       // 1 x 12, stretched
constexpr int kScrollThumbMarked = 204; // 25 x 12, with marker colours to recolour
constexpr int kScrollThumbPlain = 205;  // 25 x 12

// Frame pieces of the main form (sized to their places on the form).
constexpr int kFrameAboveStrip = 211;      // 146 x 10
constexpr int kFrameBelowStrip = 212;      // 146 x 44
constexpr int kFrameAboveVideo = 213;      // 660 x 10
constexpr int kFrameBelowVideo = 214;      // 660 x 10
constexpr int kFrameLeftOfVideo = 215;     // 10 x 480
constexpr int kFrameRightOfVideo = 216;    // 10 x 480
constexpr int kFrameEffectListLeft = 217;  // 39 x 105
constexpr int kFrameEffectListRight = 218; // 10 x 100

// Effect label pictures, 80 x 34: the label of effect i is kFirstEffectLabel + i
// (their list is render/meshes/effect_catalogue.h). The ids up to kEffectLabelEnd
// are kept for them alone, so that a new effect's label never takes the id of
// another picture.
constexpr int kFirstEffectLabel = 1000;
constexpr int kEffectLabelEnd = 1100;

constexpr int kAboutLogo = 257;      // 115 x 100, shown when the animation cannot play
constexpr int kNoCameraBanner = 258; // 256 x 32, red on black

// JPEG pictures: the About box's logo animation (frame k is kFirstLogoFrame + k,
// 115 x 100 each) and the start-up pictures for the two frame sizes.
constexpr int kFirstLogoFrame = 301;
constexpr int kLogoFrameCount = 45;
constexpr int kStartupPictureSmall = 346; // 320 x 240
constexpr int kStartupPictureLarge = 348; // 640 x 480

} // namespace ResourceId

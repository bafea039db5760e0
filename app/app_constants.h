// Numbers, texts and colours of the application shell (main window, main
// form, menu and commands), in one place.
#pragma once

#include "render/render_constants.h"

#include <wx/colour.h>
#include <wx/defs.h>

namespace AppConst {

// --- Main window ---
constexpr const char* kTitle = "Morfello";
constexpr int kFrameWidth = 827;  // outer size, fixed: no maximise, no resizing
constexpr int kFrameHeight = 688;
// The form needs this much client height; a taller menu bar or caption makes
// the window grow to keep it.
constexpr int kMinClientHeight = 636;
// Window id of the main form, the frame's one pane.
constexpr int kFormViewId = 1;

// The start-up waits for the window's first drawing at most this long.
constexpr int kStartUpPaintWaitMs = 500;
// How often the main window looks after its camera: a failure, cameras
// plugged in or pulled out.
constexpr int kCameraWatchMs = 250;
// The watch's message is shown this soon after it, from a timer of its own.
constexpr int kCameraMessageDelayMs = 1;

// How often the start-up looks whether the view's GL window is ready, and
// how long it waits at most before it goes on without it.
constexpr int kGLReadyPollMs = 10;
constexpr int kGLReadyWaitLimitMs = 5000;

// --- Command ids (menu and accelerators) ---
// Ids of our own, above the toolkit's: nothing stores them, they only tell
// the commands apart while the program runs.
// Exit is a command of our own, not the toolkit's wxID_EXIT: on GTK that
// id shows a Ctrl+Q beside "E&xit" which no accelerator of ours answers.
constexpr int kCmdExit = wxID_HIGHEST + 1;
constexpr int kCmdPrint = wxID_HIGHEST + 2;
constexpr int kCmdPrinterSetup = wxID_HIGHEST + 3;
constexpr int kCmdOpenSavedImagesFolder = wxID_HIGHEST + 4;
constexpr int kCmdZoomBoost = wxID_HIGHEST + 5;
constexpr int kCmdFullScreen = wxID_HIGHEST + 6;
constexpr int kCmdVideoSettings = wxID_HIGHEST + 7;
constexpr int kCmdCameraOptions = wxID_HIGHEST + 8;
constexpr int kCmdPictureDelay = wxID_HIGHEST + 9;
constexpr int kCmdHighQuality = wxID_HIGHEST + 10;
constexpr int kCmdHelpContents = wxID_HIGHEST + 11;
constexpr int kCmdKeyboardShortcuts = wxID_HIGHEST + 12;
constexpr int kCmdCheckForUpdates = wxID_HIGHEST + 13;
constexpr int kCmdVisitWebSite = wxID_HIGHEST + 14;
constexpr int kCmdPreviousEffect = wxID_HIGHEST + 15;
constexpr int kCmdNextEffect = wxID_HIGHEST + 16;
constexpr int kCmdRecordVideo = wxID_HIGHEST + 17;
constexpr int kCmdOpenSavedVideosFolder = wxID_HIGHEST + 18;
// About is the toolkit's own command.
constexpr int kCmdAbout = wxID_ABOUT;
// The Photo button's id doubles as the Space bar's command; the view enables
// the button again by that id when a picture's freeze ends.
constexpr int kCmdPhoto = RenderConst::kPhotoButtonId;

// --- Texts ---
constexpr const char* kRecordVideoLabel = "Record &Video";
constexpr const char* kStopRecordingLabel = "Stop &Recording";
constexpr const char* kMsgCameraClassFailed = "Failed to create Camera class!";
constexpr const char* kMsgCaptureInitFailed = "Error with CoInitialize!";
constexpr const char* kMsgCameraNoHighQuality = "Sorry, this camera does not support high quality mode.";
constexpr const char* kMsgAdapterNoHighQuality =
    "Sorry, your display adapter does not support high quality mode.";
constexpr const char* kShortcutsCaption = "Morfello - Keyborad Shortcuts";
// The shortcut box is made from the key lists (key_lists.h): a line
// "<key>: <what it does>" and an empty line for each key, then these 65
// spaces, which keep the box wide.
constexpr const char* kShortcutsKeyEnd = ": ";
constexpr const char* kShortcutsLineEnd = "\n\n";
constexpr const char* kShortcutsEnd = "                                                                 "; // 65 spaces

// --- Help ---
// The help book beside the program: a zip of docs/help/ made at build time.
constexpr const char* kHelpBookFileName = "morfello.htb";
// Its key page is docs/help/keys.html.in with these two lines replaced by the
// tables of the keys (key_lists.h), at build time.
constexpr const char* kKeyPageMainWindowMark = "@MAIN_WINDOW_KEYS@";
constexpr const char* kKeyPageViewerMark = "@VIEWER_KEYS@";

// --- Main form ---
// Control ids of the form.
constexpr int kPictureStripId = 1011;
constexpr int kEffectListId = 1016;
constexpr int kPhotoButtonId = kCmdPhoto;
constexpr int kVideoAreaId = 1001;
constexpr int kStripScrollPlaceId = 1023;
constexpr int kEffectScrollPlaceId = 1020;
constexpr int kStripScrollBarId = 11023;
constexpr int kEffectScrollBarId = 11020;

constexpr int kFormWidth = 812;
constexpr int kFormHeight = 630;

// The video area and the GL view inside it.
constexpr int kVideoX = 160, kVideoY = 10, kVideoWidth = 640, kVideoHeight = 480;

// Timers of the form.
constexpr int kFirstPreviewMs = 1000;
constexpr int kPreviewRefreshMs = 2000;
constexpr int kFramesAcceptedMs = 10;

// The effect list: one row of 80 x 94 previews, one per effect, 88 pixels apart.
constexpr int kEffectListVisibleWidth = 608;
constexpr int kEffectItemSpacing = 88;
constexpr int kEffectItemX0 = 8;
constexpr int kEffectItemY = 1;
constexpr int kEffectScrollInitialMax = 255;

// Colours of the lists and their scroll bars.
inline wxColour EffectListColour() { return wxColour(255, 225, 0); }
inline wxColour PictureStripColour() { return wxColour(255, 161, 45); }
inline wxColour EffectThumbColour() { return wxColour(255, 161, 45); }
inline wxColour StripThumbColour() { return wxColour(255, 225, 0); }
inline wxColour HotThumbColour() { return wxColour(255, 200, 0); }

// Scrolling a list by its bitmap scroll bar: a bar at either end moves the
// list this far (the list stops at its own ends).
constexpr int kScrollEndStep = 400;

} // namespace AppConst

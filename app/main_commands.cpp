// The main window's command table and how the frame answers it. To add a
// command: give it an id (app_constants.h), a row below and a handler
// (main_frame_commands.cpp); the menu item, the key, the greying and the
// check mark follow from the row. A command with a key also gets a KeyHelp
// below, from which the key lists (key_lists.h) tell of it.
#include "app/main_frame.h"

#include "app/app_constants.h"
#include "app/command_table.h"
#include "app/main_form_view.h"
#include "app/snapshot_sequence.h"

#include <wx/accel.h>
#include <wx/menu.h>

#include <cstddef>

using namespace AppConst;

namespace {

// The switches that would disturb a running countdown wait for its end.
bool NoCountdown(const CMainFrame& frame) { return !frame.CountdownRunning(); }

bool ZoomBoostOn(const CMainFrame& frame) { return frame.ZoomBoost(); }
bool PictureDelayOn(const CMainFrame& frame) { return frame.PictureDelay(); }
bool HighQualityOn(const CMainFrame& frame) { return frame.HighQuality(); }
// Without a live camera there is no picture to take.
bool CameraLive(const CMainFrame& frame) { return frame.IsCameraLive(); }

// A stopped recording finishing its file takes no new command meanwhile;
// without a live camera there is nothing to record (one under way can stop).
bool CanRecordOrStop(const CMainFrame& frame)
{
    return !frame.IsRecordingEnding() && (frame.IsRecording() || frame.IsCameraLive());
}
const char* RecordLabel(const CMainFrame& frame)
{
    return frame.IsRecording() ? kStopRecordingLabel : kRecordVideoLabel;
}

// Words for the table's columns.
constexpr bool kLine = true, kNoLine = false;
constexpr int kNoKey = 0;
constexpr std::nullptr_t kAlways = nullptr, kNoMark = nullptr, kNoKeyHelp = nullptr;
constexpr CommandMenu kKeyOnly = CommandMenu::None;

// The keys as the lists tell of them: the Keyboard Shortcuts box in the order
// of their places ("<key>: <does>"), the full-screen help lines in theirs.
constexpr bool kInBox = true;
// key, does, place, in the box, full-screen line, its place, help page's words
constexpr KeyHelp kFullScreenKey{"ESC", "Full screen mode", 1, kInBox, "Press 'Esc' to exit", 1,
                                 "Full screen on and off"};
constexpr KeyHelp kPhotoKey{"Space Bar", "Take a picture", 2, kInBox, "Press 'Space Bar' to take a picture", 4,
                            "Take a picture (the same as the Photo button)"};
// Both arrow keys: one entry.
constexpr KeyHelp kEffectKeys{"Arrow Keys", "Change effects", 3, kInBox, "Use the arrow keys to change effects", 2,
                              "Change effects: Right for the next, Left for the previous"};
constexpr KeyHelp kPrintKey{"P", "Print", 4, kInBox, "Press 'P' to print", 3, "Take a picture and print it"};
constexpr KeyHelp kRecordKey{"R", "Record video", 5, kInBox, "Press 'R' to record video", 5,
                             "Start recording a video of what is shown; again to stop"};

} // namespace

const CCommandTable& CMainFrame::Commands()
{
    using M = CommandMenu;
    using F = CMainFrame;
    static const CommandRow kRows[] = {
        // id, menu, line above, label, key, key help, handler, enabled when, checked when
        {kCmdPrint, M::File, kNoLine, "&Print", 'P', &kPrintKey, &F::OnPrint, CameraLive, kNoMark},
        {kCmdRecordVideo, M::File, kNoLine, kRecordVideoLabel, 'R', &kRecordKey, &F::OnRecordVideo,
         CanRecordOrStop, kNoMark, RecordLabel},
        {kCmdPrinterSetup, M::File, kNoLine, "Printer &Setup...", kNoKey, kNoKeyHelp, &F::OnPrinterSetup, kAlways,
         kNoMark},
        {kCmdExit, M::File, kLine, "E&xit", kNoKey, kNoKeyHelp, &F::OnExit, kAlways, kNoMark},

        {kCmdOpenSavedImagesFolder, M::View, kNoLine, "&Open Saved Images Folder...", kNoKey, kNoKeyHelp,
         &F::OnOpenSavedImagesFolder, kAlways, kNoMark},
        {kCmdOpenSavedVideosFolder, M::View, kNoLine, "Open Saved &Videos Folder...", kNoKey, kNoKeyHelp,
         &F::OnOpenSavedVideosFolder, kAlways, kNoMark},
        {kCmdZoomBoost, M::View, kLine, "&Zoom Boost", kNoKey, kNoKeyHelp, &F::OnZoomBoost, NoCountdown,
         ZoomBoostOn},
        {kCmdFullScreen, M::View, kLine, "Full Screen Display", WXK_ESCAPE, &kFullScreenKey, &F::ToggleFullScreen,
         NoCountdown, kNoMark},

        {kCmdVideoSettings, M::Options, kNoLine, "&Video Settings...", kNoKey, kNoKeyHelp, &F::OnVideoSettings,
         kAlways, kNoMark},
        {kCmdCameraOptions, M::Options, kNoLine, "Camera Options...", kNoKey, kNoKeyHelp, &F::OnCameraOptions,
         kAlways, kNoMark},
        {kCmdPictureDelay, M::Options, kLine, "Wait 3 Seconds Before Taking Picture", kNoKey, kNoKeyHelp,
         &F::OnPictureDelay, NoCountdown, PictureDelayOn},
        {kCmdHighQuality, M::Options, kLine, "&High Quality Mode", kNoKey, kNoKeyHelp, &F::ToggleHighQuality,
         NoCountdown, HighQualityOn},

        {kCmdHelpContents, M::Help, kNoLine, "&Contents...", kNoKey, kNoKeyHelp, &F::OnHelpContents, kAlways,
         kNoMark},
        {kCmdKeyboardShortcuts, M::Help, kNoLine, "&Keyboard Shortcuts...", kNoKey, kNoKeyHelp,
         &F::OnKeyboardShortcuts, kAlways, kNoMark},
        {kCmdCheckForUpdates, M::Help, kLine, "Check For &Updates...", kNoKey, kNoKeyHelp, &F::OnCheckForUpdates,
         kAlways, kNoMark},
        {kCmdVisitWebSite, M::Help, kNoLine, "&Visit Our Web Site...", kNoKey, kNoKeyHelp, &F::OnVisitWebSite,
         kAlways, kNoMark},
        {kCmdAbout, M::Help, kLine, "&About Morfello...", kNoKey, kNoKeyHelp, &F::OnAbout, kAlways, kNoMark},

        {kCmdPreviousEffect, kKeyOnly, kNoLine, "previous effect", WXK_LEFT, &kEffectKeys, &F::OnPreviousEffect,
         kAlways, kNoMark},
        {kCmdNextEffect, kKeyOnly, kNoLine, "next effect", WXK_RIGHT, &kEffectKeys, &F::OnNextEffect, kAlways,
         kNoMark},
        {kCmdPhoto, kKeyOnly, kNoLine, "Photo button", WXK_SPACE, &kPhotoKey, &F::OnPhoto, CameraLive, kNoMark},
    };
    static const CCommandTable kTable(kRows);
    return kTable;
}

void CMainFrame::BindCommands()
{
    // While a menu is open the window's keys are taken away: the toolkit
    // hands the window's accelerators a key before the menu, and Esc (full
    // screen) would never reach a menu opened with F10 to close it.
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        if (openMenus_++ == 0)
            SetAcceleratorTable(wxNullAcceleratorTable);
        event.Skip();
    });
    Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& event) {
        if (openMenus_ > 0 && --openMenus_ == 0)
            SetAcceleratorTable(Commands().MakeAccelerators());
        event.Skip();
    });
    for (const CommandRow& row : Commands()) {
        Bind(wxEVT_MENU, [this, run = row.run](wxCommandEvent&) { (this->*run)(); }, row.id);
        // Controls ask too (the Photo button, whose state is the snapshot's
        // own): only the menu's items are answered.
        if (row.menu == CommandMenu::None)
            continue;
        Bind(
            wxEVT_UPDATE_UI,
            [this, &row](wxUpdateUIEvent& event) {
                event.Enable(!row.enabled || row.enabled(*this));
                if (row.checked)
                    event.Check(row.checked(*this));
                if (row.labelNow)
                    event.SetText(MenuItemText(row, row.labelNow(*this)));
            },
            row.id);
    }
}

bool CMainFrame::IsCommandEnabled(int id) const
{
    const CommandRow* row = Commands().Find(id);
    return !row || !row->enabled || row->enabled(*this);
}

bool CMainFrame::CountdownRunning() const
{
    return form_ && form_->Snapshots() && form_->Snapshots()->CountdownRunning();
}

bool CMainFrame::IsCommandChecked(int id) const
{
    const CommandRow* row = Commands().Find(id);
    return row && row->checked && row->checked(*this);
}

bool CMainFrame::TryBefore(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_MENU) {
        // A disabled command is ignored, from a key as from the menu.
        if (!IsCommandEnabled(event.GetId()))
            return true;
        // While a menu is open its keys are its own: Esc meant to close it
        // must not also switch to full screen (the toolkit passes the key to
        // the window's shortcuts as well).
        if (openMenus_ > 0 && !dynamic_cast<wxMenu*>(event.GetEventObject()))
            return true;
    }
    return wxFrame::TryBefore(event);
}

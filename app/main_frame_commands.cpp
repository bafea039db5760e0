// The handlers of the main window's commands; the table that binds them to
// the menu and the keys is in main_commands.cpp.
#include "app/main_frame.h"

#include "app/about_dialog.h"
#include "app/app_constants.h"
#include "app/build_config.h"
#include "app/folder_picker.h"
#include "app/help_book.h"
#include "app/key_lists.h"
#include "app/main_form_view.h"
#include "app/recording_control.h"
#include "base/dialog_owner.h"
#include "base/message_box.h"
#include "base/settings_store.h"
#include "app/web_pages.h"
#include "capture/camera.h"
#include "app/camera_options_dialog.h"
#include "capture/capture_constants.h"
#include "capture/capture_state.h"
#include "capture/device_settings_dialog.h"
#include "recording/video_folder.h"

#include <wx/utils.h>

using namespace AppConst;

// The picture and effect commands are the form's.
void CMainFrame::OnPhoto()
{
    if (form_)
        form_->TakePicture(false);
}

void CMainFrame::OnPrint()
{
    if (form_)
        form_->TakePictureForPrinting();
}

void CMainFrame::OnPrinterSetup()
{
    if (form_)
        form_->PrinterSetup();
}

void CMainFrame::OnPreviousEffect()
{
    if (form_)
        form_->PreviousEffect();
}

void CMainFrame::OnNextEffect()
{
    if (form_)
        form_->NextEffect();
}

void CMainFrame::OnExit() { Close(); }

void CMainFrame::OnRecordVideo()
{
    if (!recording_)
        return;
    // Stopping is at once; starting is the view state's to time (not over
    // the start-up picture, not without a live camera).
    if (recording_->IsRecording())
        recording_->Toggle();
    else
        Feed(ViewState::Event::RecordAsked);
}

bool CMainFrame::IsRecording() const { return recording_ && recording_->IsRecording(); }

bool CMainFrame::IsRecordingEnding() const { return recording_ && recording_->IsEnding(); }

void CMainFrame::ToggleFullScreen()
{
    // Full screen replaces the view's window: without one (the start-up has
    // not made it, or stopped before) there is nothing to switch.
    if (!view_.GetWindow())
        return;
    // The view is suspended while its window is made anew, then holds the
    // picture for a moment after the new window's set-up.
    Feed(ViewState::Event::FullScreenSwitchBegins);
    if (viewState_.FullScreen())
        view_.LeaveFullScreen();
    else
        view_.EnterFullScreen();
    Feed(ViewState::Event::FullScreenSwitchEnds);
    // Back in the window, the keys go to the form again.
    if (!viewState_.FullScreen() && form_)
        form_->SetFocus();
}

void CMainFrame::ToggleHighQuality()
{
    MorfelloSettings& settings = settings_.Values();
    settings.HighQuality = settings.HighQuality ? 0 : 1;
    RestartResult result = RestartResult::Done;
    if (camera_) {
        wxBusyCursor wait;
        // The camera in use, which is not the stored one while another
        // stands in for it.
        result = camera_->RestartSelected(camera_->RowInUse(), settings.HighQuality);
    }
    if (result != RestartResult::Done && settings.HighQuality) {
        if (result == RestartResult::WidthNotDelivered)
            ShowMessage(kMsgCameraNoHighQuality, MessageIcon::Information, kMessageCaption, this);
        else if (result == RestartResult::ViewCannotTakeWidth)
            ShowMessage(kMsgAdapterNoHighQuality, MessageIcon::Information, kMessageCaption, this);
        settings.HighQuality = 0;
    }
    settings_.Save();
}

void CMainFrame::OnOpenSavedImagesFolder() { OpenFolder(GetFolderText(settings_.SaveFolder()).utf8_string()); }

// Made first when missing, as a recording would make it: the file manager
// then opens the folder recordings go to, not an error.
void CMainFrame::OnOpenSavedVideosFolder() { OpenFolder(MakeVideosFolder()); }

void CMainFrame::OnZoomBoost()
{
    zoomBoost_ = !zoomBoost_;
    if (form_)
        form_->SetZoomBoost(zoomBoost_);
}

void CMainFrame::OnPictureDelay()
{
    // The snapshot sequence asks the setting at each picture.
    settings_.SetPictureDelay(!settings_.PictureDelay());
}

void CMainFrame::OnVideoSettings() { ShowDeviceSettings(DialogOwner(this), camera_.get()); }

void CMainFrame::OnCameraOptions()
{
    if (!folderPicker_)
        return;
    ShowCameraOptions(this, camera_.get(), *folderPicker_, settings_.Values());
    // Whichever way the dialog closed: a camera now at 320 pixels cannot be
    // in high quality, and the settings are stored at once.
    MorfelloSettings& settings = settings_.Values();
    if (camera_ && camera_->State().GetCaptureSize().width == CaptureConst::kSmallWidth)
        settings.HighQuality = 0;
    // The camera to prefer when cameras come back is the one now stored.
    if (camera_ && settings.DeviceIdx >= 0 && settings.DeviceIdx < camera_->DeviceCount())
        camera_->SetWantedKey(camera_->Device(settings.DeviceIdx).key);
    settings_.Save();
}

void CMainFrame::OnHelpContents()
{
    if (help_)
        help_->DisplayContents();
}

void CMainFrame::OnKeyboardShortcuts()
{
    ShowMessage(ShortcutsBoxText(Commands()), MessageIcon::Information, kShortcutsCaption, this);
}

void CMainFrame::OnCheckForUpdates() { OpenWebPage(BuildConfig::kUpdatesPageUrl); }

void CMainFrame::OnVisitWebSite() { OpenWebPage(BuildConfig::kProductPageUrl); }

void CMainFrame::OnAbout() { ShowAboutDialog(this); }

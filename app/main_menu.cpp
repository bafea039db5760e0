/*
 * Builds the main window's menu bar and the key table that goes with it. Each item carries a
 * command id from AppConst. The key table binds plain keys to some of the same ids (Print, Full
 * Screen), so a key and its menu item send the same command. It also binds keys to three commands
 * that have no menu item: the previous and next effect, and Photo.
 */
#include "app/main_menu.h"

#include "app/app_constants.h"

#include <wx/menu.h>

using namespace AppConst;

wxMenuBar* CreateMainMenuBar()
{
    // Each wxMenu is handed to the bar below, which owns it from then on, so nothing here deletes
    // them.
    auto* file = new wxMenu;
    file->Append(kCmdPrint, "&Print\tP");
    file->Append(kCmdPrinterSetup, "Printer &Setup...");
    file->AppendSeparator();
    file->Append(kCmdExit, "E&xit");

    auto* view = new wxMenu;
    view->Append(kCmdOpenSavedImagesFolder, "&Open Saved Images Folder...");
    view->AppendSeparator();
    view->AppendCheckItem(kCmdZoomBoost, "&Zoom Boost");
    view->AppendSeparator();
    // The toolkit draws the key beside the item itself, from a key name it knows.
    view->Append(kCmdFullScreen, "Full Screen Display\tEsc");

    auto* options = new wxMenu;
    options->Append(kCmdVideoSettings, "&Video Settings...");
    options->Append(kCmdCameraOptions, "Camera Options...");
    options->AppendSeparator();
    options->AppendCheckItem(kCmdPictureDelay, "Wait 3 Seconds Before Taking Picture");
    options->AppendSeparator();
    options->AppendCheckItem(kCmdHighQuality, "&High Quality Mode");

    auto* help = new wxMenu;
    help->Append(kCmdHelpContents, "&Contents...");
    help->Append(kCmdKeyboardShortcuts, "&Keyboard Shortcuts...");
    help->AppendSeparator();
    help->Append(kCmdCheckForUpdates, "Check For &Updates...");
    help->Append(kCmdVisitWebSite, "&Visit Our Web Site...");
    help->AppendSeparator();
    help->Append(kCmdAbout, "&About Morfello...");

    // The order of the appends is the order on the bar, from left to right.
    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(view, "&View");
    bar->Append(options, "&Options");
    bar->Append(help, "&Help");
    return bar;
}

wxAcceleratorTable CreateMainAccelerators()
{
    // No entry has a modifier. Left, Right and Space reach their commands only through this table.
    wxAcceleratorEntry entries[] = {
        {wxACCEL_NORMAL, 'P', kCmdPrint},
        {wxACCEL_NORMAL, WXK_ESCAPE, kCmdFullScreen},
        {wxACCEL_NORMAL, WXK_LEFT, kCmdPreviousEffect},
        {wxACCEL_NORMAL, WXK_RIGHT, kCmdNextEffect},
        {wxACCEL_NORMAL, WXK_SPACE, kCmdPhoto},
    };
    // WXSIZEOF counts the array, so an entry added above needs no other change.
    return wxAcceleratorTable(WXSIZEOF(entries), entries);
}

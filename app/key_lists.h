// The program's lists of its keys, all made from the main window's command
// table (each row with a key carries its KeyHelp) and the picture viewer's
// key table, so that a command given a key shows up in every one of them:
//   - the Keyboard Shortcuts box (Help menu),
//   - the help lines drawn over the picture for a while after entering full
//     screen (the main frame hands them to the view),
//   - the help book's key page, written at build time (tools/key_page.cpp).
#pragma once

#include <string>
#include <vector>

class CCommandTable;
struct KeyHelp;

// The table's keys, one entry for rows that share their KeyHelp, in the
// order of their places.
std::vector<const KeyHelp*> MainWindowKeys(const CCommandTable& commands);
// The picture viewer's keys in the order of their places.
std::vector<const KeyHelp*> ViewerKeys();

// The Keyboard Shortcuts box's text: the main window's keys, then the
// viewer's, that the box shows.
std::string ShortcutsBoxText(const CCommandTable& commands);

// The full-screen help lines, top to bottom.
std::vector<std::string> FullScreenHelpLines(const CCommandTable& commands);

// The key page: the template with its two marker lines (app_constants.h)
// replaced by the tables of the main window's and the viewer's keys. False,
// with the reason in error, when a marker is not in the template exactly once.
bool MakeKeyPage(const CCommandTable& commands, const std::string& pageTemplate, std::string& page,
                 std::string& error);

// Ending the program from outside the menu: a signal (SIGTERM when the user
// logs out, SIGINT from a terminal, SIGHUP when the terminal that started it
// closes) or the window manager closing the full-screen window, or the main
// window while a dialog is open. Each ends it as File > Exit does, settings
// saved and a recording finished. (The display going away is another way,
// display_loss.h.)
#pragma once

class wxTopLevelWindow;

// Cancels every open dialog (the program's and the toolkit's own: message
// boxes, printing), then closes the main window once the dialogs' own loops
// have returned (closing it under a running dialog would pull the window out
// from under it). Safe to call more than once.
void RequestQuit();

// Makes SIGTERM, SIGINT and SIGHUP call RequestQuit on the user-interface thread.
void InstallQuitSignals();

// The desktop's close of the main window (its close button, Alt+F4) ends the
// program even while a dialog is open over it, which the toolkit alone
// ignores.
void EndOnDesktopClose(wxTopLevelWindow& window);

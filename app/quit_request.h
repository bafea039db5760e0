// Ending the program from outside the menu: a signal (SIGTERM when the user
// logs out, SIGINT from a terminal) or the window manager closing the
// full-screen window. Either ends it as File > Exit does, settings saved.
#pragma once

// Cancels every open dialog, then closes the main window once the dialogs'
// own loops have returned (closing it under a running dialog would pull the
// window out from under it). Safe to call more than once.
void RequestQuit();

// Makes SIGTERM and SIGINT call RequestQuit on the user-interface thread.
void InstallQuitSignals();

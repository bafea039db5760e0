// Which window owns the program's message boxes and dialogs.
//
// The full-screen view stays above the program's other windows. A box owned
// by one of those (the main window, say) would open beneath it: out of sight,
// and yet holding the keyboard. While the view covers the screen its window
// owns every box and dialog instead: the window manager stacks them above it
// and, once they close, gives the keyboard back to it. UI thread only.
#pragma once

class wxWindow;

// The window that covers the screen now (null once it goes).
void SetCoveringWindow(wxWindow* window);
wxWindow* CoveringWindow();

// The owner a box or dialog gets: while a window covers the screen, that
// window in place of wanted, unless wanted is in a dialog (which is above it
// already); else wanted (null: the toolkit's choice, the active window).
wxWindow* DialogOwner(wxWindow* wanted);

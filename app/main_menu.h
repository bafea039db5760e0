// The main window's menu bar and accelerator table.
#pragma once

#include <wx/accel.h>

class wxMenuBar;

// File, View, Options and Help with their items and command ids.
wxMenuBar* CreateMainMenuBar();

// P Print, Esc Full screen, Left and Right the previous and next effect,
// Space the Photo button. No modifiers.
wxAcceleratorTable CreateMainAccelerators();

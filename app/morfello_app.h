// CMorfelloApp: the application object. Its one job is the instance
// initialisation: the toolkit's services the program uses, then the main
// window (see CreateMainWindow).
#pragma once

#include <wx/app.h>

class CMorfelloApp : public wxApp {
public:
    bool OnInit() override;
};

// What the program needs of the toolkit before any window exists: log
// messages on stderr (never a log window), the image formats, the company
// name, and printing for the pictures side. Shared with tests and benchmarks.
void PrepareApplication();

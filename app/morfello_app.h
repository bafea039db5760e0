// CMorfelloApp: the application object. Its job is the instance
// initialisation: one program per user, the toolkit's services the program
// uses, the quit signals and the display's loss, then the main window (see
// CreateMainWindow).
#pragma once

#include <wx/app.h>

#include <memory>

class CSingleInstance;

class CMorfelloApp : public wxApp {
public:
    CMorfelloApp();
    ~CMorfelloApp() override;

    // One program per user: a later start brings the running window to the
    // front and ends with status 0 (see single_instance.h).
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

private:
    std::unique_ptr<CSingleInstance> instance_;
    bool handedOver_ = false;
};

// Brings the program's windows to the front: the main window, then whatever
// stands above it (the full-screen view, the viewer, a dialog).
void BringProgramToFront();

// What the program needs of the toolkit before any window exists: log
// messages on stderr (never a log window), the image formats, the company
// name, and printing for the pictures side. Shared with tests and benchmarks.
void PrepareApplication();

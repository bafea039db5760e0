// An X display of its own for a program a test starts (a new Xvfb server,
// 1280 x 1024 unless told otherwise, no window manager unless asked for),
// which the test can take away from under the program, as logging out does.
// The test's own display is not touched.
#pragma once

#include <sys/types.h>

#include <string>

class CSpareDisplay {
public:
    // Starts the server and waits until it takes connections. screen is
    // Xvfb's "WIDTHxHEIGHTxDEPTH".
    explicit CSpareDisplay(const std::string& screen = "1280x1024x24");
    // Ends it and its window manager, if they are still there.
    ~CSpareDisplay();
    CSpareDisplay(const CSpareDisplay&) = delete;
    CSpareDisplay& operator=(const CSpareDisplay&) = delete;

    // ":<number>", empty when the server did not start (Error says why).
    const std::string& Name() const { return name_; }
    const std::string& Error() const { return error_; }

    // Starts the openbox window manager on it, as on a desktop, and waits
    // until it manages the display; false (Error says why) when it did not.
    bool StartWindowManager();
    // Ends the server now: every program on it loses its display.
    void End();
    // A shell command run against this display (xdotool, say); its standard output.
    std::string Run(const std::string& command) const;

private:
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    std::string name_;
    std::string error_;
};

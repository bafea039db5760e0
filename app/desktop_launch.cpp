/*
 * Starts xdg-open asynchronously with the address as its only argument. A heap watcher passed to
 * wxExecute reports whether xdg-open exited with status 0, then deletes itself.
 */
#include "app/desktop_launch.h"

#include <wx/process.h>
#include <wx/utils.h>

namespace {

constexpr const char* kOpener = "xdg-open";

// Deletes itself when the program it watches ends.
class CLaunchWatch : public wxProcess {
public:
    explicit CLaunchWatch(LaunchResult done) : done_(std::move(done)) {}

    void OnTerminate(int, int status) override
    {
        if (done_)
            done_(status == 0);
        delete this;
    }

private:
    LaunchResult done_;
};

} // namespace

bool LaunchWithDesktop(const wxString& address, LaunchResult done)
{
    if (address.empty())
        return false;
    // This is kept in a named buffer so that the pointer in argv stays valid through the wxExecute
    // call.
    const wxScopedCharBuffer argument = address.utf8_str();
    const char* argv[] = {kOpener, argument.data(), nullptr};
    auto* watch = new CLaunchWatch(std::move(done));
    if (wxExecute(argv, wxEXEC_ASYNC, watch) == 0) {
        delete watch; // nothing started: no end will be reported
        return false;
    }
    return true;
}

// Recordings left behind: a program that ended without finishing its
// recording (a crash, a power cut, a kill) leaves only the hidden part file
// ".<seconds>.webm.part", which plays badly or not at all. At the next start
// each such file in the videos folder is mended on a thread of its own:
// what it holds up to its last complete cluster is written again as a
// finished file (part_remux.h), which gets the recording's own name and
// joins the strip; a file with nothing playable in it is removed. Each
// outcome is a line in the recording trace.
//
// Only files of our own name pattern are looked at, and never one that
// someone holds (part_file_lock.h): the recording another instance is
// writing now, or one that instance is mending.
#pragma once

#include "base/picture.h"

#include <wx/event.h>
#include <wx/timer.h>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct RecoveredRecording {
    std::string path;   // the finished file
    std::string label;  // its name without the folder
    CPicture firstFrame;
};

// What became of one part file.
struct LeftPartResult {
    enum class Outcome {
        Recovered, // mended and given its name
        Removed,   // nothing playable in it
        InUse,     // someone holds it: left alone
        NotOurs,   // not a name our recordings have: left alone
        Kept,      // could not be mended now (the folder cannot be written, the program closes): left for later
    };
    Outcome outcome = Outcome::Kept;
    RecoveredRecording recording;
    std::string reason;
};

// Mends the part file called name in folder (its name must be a part
// file's, see recording_file.h). Runs for as long as the file takes to be
// read and written: not on the user-interface thread.
LeftPartResult RecoverLeftPart(const std::string& folder, const std::string& name, const std::atomic<bool>& cancel);

class CLeftRecordings : public wxEvtHandler {
public:
    // Told of every recording mended, on the user-interface thread.
    using Found = std::function<void(const RecoveredRecording&)>;
    explicit CLeftRecordings(Found found);
    // Stops the work: a file being mended stays as it was, for the next start.
    ~CLeftRecordings() override;
    CLeftRecordings(const CLeftRecordings&) = delete;
    CLeftRecordings& operator=(const CLeftRecordings&) = delete;

    // Looks at the folder once (nothing when it does not exist).
    void Start(const std::string& folder);
    // Still mending, or mended recordings not yet told.
    bool IsBusy() const;

private:
    void Run(std::string folder);
    void OnWatch(wxTimerEvent& event);

    Found found_;
    std::thread thread_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> running_{false};
    mutable std::mutex mutex_;
    std::deque<RecoveredRecording> mended_;
    wxTimer watch_;
};

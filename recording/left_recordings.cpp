/*
 * Recovers recording part files left behind in a folder. RecoverLeftPart locks a part, cuts off
 * whatever follows its last complete cluster and remuxes the rest into a mended file. It then
 * gives that file a recording's name and removes the part, reporting each outcome through Told.
 * CLeftRecordings runs this over every part in the folder, oldest first, on a background thread,
 * which gathers the recovered recordings under mutex_. A timer on the user-interface thread then
 * takes them and passes them to found_, and joins the thread once running_ is cleared. cancel_
 * stops the scan between parts and is also passed into the remux.
 */
#include "recording/left_recordings.h"

#include "recording/part_file_lock.h"
#include "recording/part_remux.h"
#include "recording/recording_constants.h"
#include "recording/recording_file.h"
#include "recording/recording_trace.h"
#include "recording/webm_clusters.h"

#include <gst/gst.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace RecordingConst;

// The GST_INFO and GST_WARNING calls below log under the recording debug category.
#define GST_CAT_DEFAULT morfello_recording_debug

namespace {

// The part files' names, oldest recording first (as the strip has them).
std::vector<std::string> PartNamesIn(const std::string& folder)
{
    // Pairs sort by seconds first, so parts come out oldest first, and parts with equal seconds by
    // name.
    std::vector<std::pair<std::uint32_t, std::string>> parts;
    DIR* dir = opendir(folder.c_str());
    // A folder that cannot be opened yields no names, so nothing is recovered.
    if (!dir)
        return {};
    while (const dirent* entry = readdir(dir)) {
        std::uint32_t seconds = 0;
        // Entries whose names do not parse as part names are skipped.
        if (ParseRecordingPartName(entry->d_name, seconds))
            parts.emplace_back(seconds, entry->d_name);
    }
    closedir(dir);
    std::sort(parts.begin(), parts.end());
    std::vector<std::string> names;
    for (auto& part : parts)
        names.push_back(std::move(part.second));
    return names;
}

// Logs the outcome and returns the result unchanged, so each exit can be written as return
// Told(...); NotOurs is not logged.
LeftPartResult Told(LeftPartResult result, const std::string& path)
{
    switch (result.outcome) {
    case LeftPartResult::Outcome::Recovered:
        GST_INFO("Recording left behind recovered: %s is now %s (%s)", path.c_str(), result.recording.path.c_str(),
                 result.reason.c_str());
        break;
    case LeftPartResult::Outcome::Removed:
        GST_WARNING("Recording left behind removed: %s (%s)", path.c_str(), result.reason.c_str());
        break;
    case LeftPartResult::Outcome::NotOurs:
        break;
    case LeftPartResult::Outcome::InUse:
        GST_INFO("Recording part %s left alone: %s", path.c_str(), result.reason.c_str());
        break;
    case LeftPartResult::Outcome::Kept:
        GST_WARNING("Recording left behind kept for later: %s (%s)", path.c_str(), result.reason.c_str());
        break;
    }
    return result;
}

} // namespace

LeftPartResult RecoverLeftPart(const std::string& folder, const std::string& name, const std::atomic<bool>& cancel)
{
    InitRecordingTrace();
    LeftPartResult result;
    const std::string path = PathInFolder(folder, name);
    std::uint32_t seconds = 0;
    if (!ParseRecordingPartName(name, seconds)) {
        result.outcome = LeftPartResult::Outcome::NotOurs;
        result.reason = "not a recording's part file";
        return result; // none of our business: not even told
    }
    // Held while it is mended, so that nobody else takes it meanwhile.
    CPartFileLock lock;
    // InUse means another holder has the lock, so the part is left untouched.
    switch (lock.Take(path, false)) {
    case CPartFileLock::Result::InUse:
        result.outcome = LeftPartResult::Outcome::InUse;
        result.reason = "a recording is being written into it";
        return Told(result, path);
    case CPartFileLock::Result::CannotOpen:
        result.outcome = LeftPartResult::Outcome::Kept;
        result.reason = "it cannot be opened";
        return Told(result, path);
    case CPartFileLock::Result::Held:
        break;
    }
    // Byte offset where the last complete cluster ends; 0 means there is none, so the part is
    // deleted while still locked.
    const std::uint64_t end = CompleteClustersEnd(lock.Descriptor());
    if (end == 0) {
        unlink(path.c_str());
        result.outcome = LeftPartResult::Outcome::Removed;
        result.reason = "no complete stretch of video in it";
        return Told(result, path);
    }
    // What follows the last complete cluster cannot be played: it goes.
    struct stat info {};
    // Cuts the file only when it is longer than end: a 1000-byte part whose clusters end at 900
    // becomes 900 bytes. If fstat fails, the cut is skipped and the remux goes ahead.
    if (fstat(lock.Descriptor(), &info) == 0 && static_cast<std::uint64_t>(info.st_size) > end &&
        ftruncate(lock.Descriptor(), static_cast<off_t>(end)) != 0) {
        result.outcome = LeftPartResult::Outcome::Kept;
        result.reason = "it cannot be written";
        return Told(result, path);
    }
    const std::string mended = RecoveredPartPath(folder, seconds);
    // cancel lets a long remux stop when the program closes; the part is then kept for a later
    // run.
    const RemuxOutcome remux = RemuxWebm(path, mended, cancel);
    switch (remux.result) {
    case RemuxOutcome::Result::Unreadable:
        unlink(path.c_str());
        result.outcome = LeftPartResult::Outcome::Removed;
        result.reason = remux.reason;
        return Told(result, path);
    case RemuxOutcome::Result::NotWritten:
        result.outcome = LeftPartResult::Outcome::Kept;
        result.reason = remux.reason;
        return Told(result, path);
    case RemuxOutcome::Result::Cancelled:
        result.outcome = LeftPartResult::Outcome::Kept;
        result.reason = "the program closed first";
        return Told(result, path);
    case RemuxOutcome::Result::Written:
        break;
    }
    // An empty path means no name could be given; the mended copy is removed and the part kept, so
    // a later run can try again.
    result.recording.path = PlaceRecording(mended, folder, seconds);
    if (result.recording.path.empty()) {
        unlink(mended.c_str());
        result.outcome = LeftPartResult::Outcome::Kept;
        result.reason = "the mended file could not be given its name";
        return Told(result, path);
    }
    // The part is removed only after the mended copy has its name, so no earlier failure loses the
    // video.
    unlink(path.c_str());
    result.outcome = LeftPartResult::Outcome::Recovered;
    // The label is the text after the last slash; with no slash, npos + 1 wraps to 0 and the label
    // is the whole path.
    result.recording.label = result.recording.path.substr(result.recording.path.find_last_of('/') + 1);
    result.recording.firstFrame = FirstPictureOfRecording(result.recording.path);
    result.reason = std::to_string(remux.pictures) + " pictures";
    return Told(result, path);
}

// watch_ sends its timer events to this handler.
CLeftRecordings::CLeftRecordings(Found found) : found_(std::move(found)), watch_(this)
{
    Bind(wxEVT_TIMER, &CLeftRecordings::OnWatch, this);
}

CLeftRecordings::~CLeftRecordings()
{
    // The timer is stopped first so no tick runs during the join; cancel_ makes the scan and any
    // remux in progress end soon.
    watch_.Stop();
    cancel_ = true;
    if (thread_.joinable())
        thread_.join();
}

void CLeftRecordings::Start(const std::string& folder)
{
    // Only one scan runs at a time: even a thread that has finished blocks a new Start until
    // OnWatch has joined it.
    if (thread_.joinable() || folder.empty())
        return;
    // Set before the thread exists, so IsBusy reports busy at once and the first tick cannot stop
    // the timer early.
    running_ = true;
    thread_ = std::thread([this, folder] { Run(folder); });
    watch_.Start(kWatchPeriodMs);
}

bool CLeftRecordings::IsBusy() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Stays busy until recovered recordings have been handed on, not only while the scan runs.
    return running_ || !mended_.empty();
}

void CLeftRecordings::Run(std::string folder)
{
    for (const std::string& name : PartNamesIn(folder)) {
        // Cancellation is checked between parts; a part already being mended sees cancel_ through
        // the remux.
        if (cancel_)
            break;
        LeftPartResult result = RecoverLeftPart(folder, name, cancel_);
        if (result.outcome == LeftPartResult::Outcome::Recovered) {
            std::lock_guard<std::mutex> lock(mutex_);
            mended_.push_back(std::move(result.recording));
        }
    }
    // Cleared under the same lock as the results, after the last one is queued, so a tick that
    // sees running_ false also takes the final results.
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
}

void CLeftRecordings::OnWatch(wxTimerEvent&)
{
    std::deque<RecoveredRecording> mended;
    bool running = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Results are swapped out under the lock, and found_ runs without it, so the worker is
        // never held up by it.
        mended.swap(mended_);
        running = running_;
    }
    // Once the scan has ended the thread is joined, which lets Start begin another scan.
    if (!running) {
        watch_.Stop();
        if (thread_.joinable())
            thread_.join();
    }
    for (const RecoveredRecording& recording : mended)
        if (found_)
            found_(recording);
}

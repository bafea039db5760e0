// Saving snapshots away from the user-interface thread: each picture is
// encoded and written (temporary file, flush to the disk, rename) on one
// worker thread, one after another in the order they were handed over, so the
// view keeps drawing while a slow disk or a network folder takes its time.
//
// What became of each picture is handed back on the user-interface thread,
// in the same order, as soon as it is known: the file's name and its
// thumbnail once the file is in place, or the reason it could not be saved.
#pragma once

#include "base/picture.h"
#include "pictures/picture_resize.h"
#include "pictures/snapshot_file.h"

#include <wx/event.h>
#include <wx/timer.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct SavedSnapshot {
    std::string folder; // where it was to go
    SnapshotSaveResult result;
    CPicture thumbnail; // the strip's thumbnail, of the size asked for, when it was written
};

class CSnapshotSaver {
public:
    // done: runs on the user-interface thread for each picture handed over,
    // in order (it may show a message and run a modal loop meanwhile; the
    // results that come in meanwhile wait for it).
    using DoneFunction = std::function<void(const SavedSnapshot&)>;
    // What writes a picture on the worker: SaveSnapshotFile (a test may hold
    // it up, as a slow disk would).
    using SaveFunction = std::function<SnapshotSaveResult(const std::string& folder, std::uint32_t seconds,
                                                          const CPicture& picture)>;

    explicit CSnapshotSaver(DoneFunction done, SaveFunction save = SaveSnapshotFile);
    // Waits for the pictures still being written; results not yet handed
    // back are dropped (Finish first to have them).
    ~CSnapshotSaver();
    CSnapshotSaver(const CSnapshotSaver&) = delete;
    CSnapshotSaver& operator=(const CSnapshotSaver&) = delete;

    // Hands a picture over to be saved in folder under the first free name
    // for seconds (see SaveSnapshotFile), and made a thumbnail of that size
    // once written. Returns at once.
    void Save(const std::string& folder, std::uint32_t seconds, CPicture picture,
              const ThumbnailSize& thumbnailSize = ThumbnailSizeAt(1.0));

    // Waits until every picture handed over is written (or has failed) and
    // hands back the results still due, now.
    void Finish();

    // Pictures handed over whose result has not been handed back yet.
    int Pending() const { return pending_; }

private:
    struct Job {
        std::string folder;
        std::uint32_t seconds = 0;
        CPicture picture;
        ThumbnailSize thumbnailSize;
    };

    void Work();
    void HandBack();

    DoneFunction done_;
    SaveFunction save_;
    int pending_ = 0;         // user-interface thread only
    bool handingBack_ = false; // user-interface thread only
    // Set to expire when the saver goes, for a hand-back whose done function
    // outlived it (a modal loop during which the program was closed).
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    std::mutex mutex_;
    std::condition_variable wake_; // the worker: a job, or the end
    std::condition_variable idle_; // Finish: nothing queued or being written
    std::deque<Job> jobs_;
    std::deque<SavedSnapshot> results_;
    bool writing_ = false;
    bool ending_ = false;

    // Looks for results on the user-interface thread while pictures are
    // pending: a timer, which every event loop runs (the worker never calls
    // into the toolkit).
    wxEvtHandler userInterface_;
    wxTimer poll_{&userInterface_};
    std::thread worker_;
};

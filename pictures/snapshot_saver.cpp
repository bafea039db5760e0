/*
 * Saves pictures on one worker thread and hands the results back on the user-interface thread.
 * Save queues a Job under mutex_ and starts the poll timer. Work takes jobs in order, calls save_,
 * makes a thumbnail when the file was written and queues the result. Each timer tick runs
 * HandBack, which passes the results to done_ in order. pending_ counts pictures whose result is
 * still due, and the timer stops when it reaches zero.
 */
#include "pictures/snapshot_saver.h"

#include "pictures/picture_constants.h"
#include "pictures/picture_resize.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

// worker_ is declared last, so every member the thread uses is built before it starts.
CSnapshotSaver::CSnapshotSaver(DoneFunction done, SaveFunction save)
    : done_(std::move(done)), save_(std::move(save)), worker_([this] { Work(); })
{
    userInterface_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { HandBack(); });
}

CSnapshotSaver::~CSnapshotSaver()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that the worker's wait predicate cannot miss it between its check
        // and its sleep.
        ending_ = true;
    }
    wake_.notify_one();
    // The worker returns only once jobs_ is empty, so this join lets every queued picture be
    // written first.
    worker_.join();
    // A hand-back running in a modal loop sees alive_ expire.
}

void CSnapshotSaver::Save(const std::string& folder, std::uint32_t seconds, CPicture picture,
                          const ThumbnailSize& thumbnailSize)
{
    ++pending_;
    if (!poll_.IsRunning())
        poll_.Start(PictureConst::kSaveResultPollMs);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(Job{folder, seconds, std::move(picture), thumbnailSize});
    }
    wake_.notify_one();
}

void CSnapshotSaver::Finish()
{
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Waits on idle_, which the worker signals after each result is queued.
        idle_.wait(lock, [this] { return jobs_.empty() && !writing_; });
    }
    HandBack();
}

void CSnapshotSaver::Work()
{
    // Passing the thread's own kernel id lowers the priority of this thread alone, not of the
    // whole program.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), PictureConst::kSaverNice);
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return !jobs_.empty() || ending_; });
            // Closing waits for every picture handed over.
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Marks the job as taken out but not finished, so Finish does not see the saver as
            // idle between the pop and the result being queued.
            writing_ = true;
        }
        SavedSnapshot saved;
        saved.folder = job.folder;
        // The job keeps its picture so that the thumbnail can be made from it once the file is
        // written.
        saved.result = save_(job.folder, job.seconds, job.picture);
        if (saved.result.written)
            saved.thumbnail = MakeThumbnail(job.picture, job.thumbnailSize);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            results_.push_back(std::move(saved));
            writing_ = false;
        }
        idle_.notify_all();
    }
}

void CSnapshotSaver::HandBack()
{
    // One at a time and in order: a hand-back waiting in a message's modal
    // loop holds back the ones after it.
    if (handingBack_)
        return;
    // A timer tick during a modal loop in done_ re-enters here and returns at once, keeping
    // results in order.
    handingBack_ = true;
    // If done_ destroys the saver, alive_ goes with it and this copy expires, so the loop returns
    // without touching members.
    const std::weak_ptr<int> alive = alive_;
    for (;;) {
        SavedSnapshot saved;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (results_.empty())
                break;
            saved = std::move(results_.front());
            results_.pop_front();
        }
        --pending_;
        done_(saved);
        if (alive.expired())
            return;
    }
    handingBack_ = false;
    // The timer keeps running while the worker still has pictures whose results are not back.
    if (pending_ == 0)
        poll_.Stop();
}

/*
 * Hand queues pictures from the user-interface thread under the mutex and wakes the worker thread.
 * Run scales each picture in turn, returns its pool slot and pushes the result into the app
 * source. End marks the queue as closing, and Run acts on it only after every handed picture has
 * been pushed. The destructor's stop instead drops whatever is still queued.
 */
#include "recording/picture_worker.h"

#include "recording/recording_constants.h"

using namespace RecordingConst;

CPictureWorker::CPictureWorker(CFramePool& pool, GstAppSrc* source)
    : pool_(pool), source_(GST_APP_SRC(gst_object_ref(source)))
{
    // The thread starts in the body, after every member is built, because Run reads them at once.
    thread_ = std::thread([this] { Run(); });
}

CPictureWorker::~CPictureWorker()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A push waiting for room returns once the chain stops (its owner stops
    // the chain first).
    thread_.join();
    for (const Picture& picture : waiting_)
        pool_.Give(picture.slot);
    if (last_)
        gst_buffer_unref(last_);
    gst_object_unref(source_);
}

void CPictureWorker::Hand(int slot, int width, int height, std::uint64_t pts)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // After End, or during the stop, the slot goes straight back to the pool instead of being
        // queued, so no slot is lost.
        if (!ending_ && !stopping_) {
            waiting_.push_back(Picture{slot, width, height, pts});
            slot = -1;
        }
    }
    if (slot >= 0)
        pool_.Give(slot);
    else
        wake_.notify_one();
}

void CPictureWorker::End(std::uint64_t repeatFrom, std::uint64_t repeatUntil)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
        repeatFrom_ = repeatFrom;
        repeatUntil_ = repeatUntil;
    }
    wake_.notify_one();
}

int CPictureWorker::Pushed() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return pushed_;
}

void CPictureWorker::Push(GstBuffer* buffer)
{
    if (gst_app_src_push_buffer(source_, buffer) == GST_FLOW_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++pushed_;
    }
}

void CPictureWorker::Run()
{
    for (;;) {
        Picture picture{};
        bool end = false;
        std::uint64_t repeatFrom = GST_CLOCK_TIME_NONE;
        std::uint64_t repeatUntil = GST_CLOCK_TIME_NONE;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || ending_ || !waiting_.empty(); });
            // Stopping is checked before the queue, so pictures still waiting are left to the
            // destructor, which gives their slots back.
            if (stopping_)
                return;
            if (waiting_.empty()) {
                end = true;
                repeatFrom = repeatFrom_;
                repeatUntil = repeatUntil_;
            } else {
                picture = waiting_.front();
                waiting_.pop_front();
            }
        }
        if (end) {
            // One copy of the last picture is pushed per frame time. With repeatFrom at 1.00 s and
            // repeatUntil at 1.12 s there are four copies, at 1.00, 1.04, 1.08 and 1.12 s. If no
            // picture has been pushed yet, nothing is repeated.
            for (std::uint64_t at = repeatFrom; last_ && at != GST_CLOCK_TIME_NONE && at <= repeatUntil;
                 at += kFrameNs) {
                GstBuffer* again = gst_buffer_copy(last_); // the same pixels, a new time
                GST_BUFFER_PTS(again) = at;
                GST_BUFFER_DURATION(again) = kFrameNs;
                Push(again);
            }
            gst_app_src_end_of_stream(source_);
            return;
        }
        GstBuffer* scaled = scaler_.Scale(pool_.Data(picture.slot), picture.width, picture.height);
        pool_.Give(picture.slot);
        if (!scaled)
            continue;
        GST_BUFFER_PTS(scaled) = picture.pts;
        GST_BUFFER_DURATION(scaled) = kFrameNs;
        if (last_)
            gst_buffer_unref(last_);
        // last_ keeps its own reference, because the push hands scaled's reference to the app
        // source.
        last_ = gst_buffer_ref(scaled);
        Push(scaled);
    }
}

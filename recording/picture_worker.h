// The recording's own thread between the view and the encoder: it takes each
// picture the user-interface thread read back into a pool buffer, makes the
// file's picture of it (CPictureScaler: cut to 4:3, upright, 640 x 480, I420),
// gives the pool buffer back at once and pushes the result into the chain's
// app source. Scaling a full screen's picture is the biggest single piece of
// a recording's work: here it is done once, before anything else in the
// chain, and never on the user-interface thread.
//
// When the encoder is behind, the app source is full and the push waits;
// the pictures handed meanwhile keep their pool buffers, and once all are
// away the view's next picture is not recorded (the pool says so).
#pragma once

#include "recording/frame_pool.h"
#include "recording/picture_scaler.h"

#include <gst/app/gstappsrc.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

class CPictureWorker {
public:
    // Pushes into source (which it keeps a reference to) until stopped.
    CPictureWorker(CFramePool& pool, GstAppSrc* source);
    // Stops, dropping what was not pushed yet.
    ~CPictureWorker();
    CPictureWorker(const CPictureWorker&) = delete;
    CPictureWorker& operator=(const CPictureWorker&) = delete;

    // The user-interface thread: pool buffer slot holds a picture of
    // width x height (bottom-up BGR), to be shown from time pts of the file.
    void Hand(int slot, int width, int height, std::uint64_t pts);
    // The user-interface thread: no more pictures. The ones handed are
    // pushed, then the last of them once more at each frame's time from
    // repeatFrom to repeatUntil (none when repeatFrom is
    // GST_CLOCK_TIME_NONE), so that the pictures last until the end of the
    // sound; then the stream ends.
    void End(std::uint64_t repeatFrom, std::uint64_t repeatUntil);

    // Pictures pushed into the chain so far.
    int Pushed() const;

private:
    struct Picture {
        int slot;
        int width;
        int height;
        std::uint64_t pts;
    };
    void Run();
    void Push(GstBuffer* buffer);

    CFramePool& pool_;
    GstAppSrc* source_;
    CPictureScaler scaler_;
    // The last picture pushed (worker thread only).
    GstBuffer* last_ = nullptr;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Picture> waiting_;
    bool ending_ = false;
    bool stopping_ = false;
    std::uint64_t repeatFrom_ = GST_CLOCK_TIME_NONE;
    std::uint64_t repeatUntil_ = GST_CLOCK_TIME_NONE;
    int pushed_ = 0;
    std::thread thread_;
};

// The GStreamer chain that writes one recording:
//   the view's pictures (read back on the user-interface thread, made the
//   file's 640 x 480 I420 pictures by the recording's picture worker, stamped
//   from a 25 frames a second clock) -> appsrc -> videorate (25/s: a missing
//   picture is repeated) -> vp8enc (realtime) -> webmmux -> filesink,
//   and, with a microphone, its sound into the same webmmux (sound_branch.h).
// The user-interface thread only fills a buffer of the frame pool and hands
// it over, never waiting; everything after that runs on the worker's and
// GStreamer's own threads. The chain runs on the system's clock, never on a
// microphone's: a microphone that stops must not stop the pictures' clock
// with it.
#pragma once

#include "base/bus_listener.h"
#include "recording/frame_pool.h"
#include "recording/picture_worker.h"
#include "recording/sound_branch.h"

#include <gst/gst.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class CRecordingPipeline {
public:
    enum class State { Idle, Running, Ending, Ended, Failed };

    // changed is called on a GStreamer thread when the stream has ended
    // (the file is complete) or failed.
    explicit CRecordingPipeline(std::function<void()> changed);
    ~CRecordingPipeline();
    CRecordingPipeline(const CRecordingPipeline&) = delete;
    CRecordingPipeline& operator=(const CRecordingPipeline&) = delete;

    // Builds the chain writing to path, with sound from microphone when it is
    // not null (the chain takes it), and starts it. False when it cannot run;
    // StartProblem() then says why.
    bool Start(const std::string& path, GstElement* microphone);
    bool HasSound() const { return sound_.Present(); }
    // Why Start failed, in words for the user: the missing element, or the
    // chain's own error; empty when nothing more is known.
    const std::string& StartProblem() const { return startProblem_; }

    // Looked at by the recorder's watch while recording: drops a microphone
    // that has stopped delivering or failed (the pictures go on). True when
    // it was dropped by this call.
    bool WatchSound() { return sound_.DropIfStalled(); }
    // The microphone was dropped; the file's sound ends at SoundEnd() (ns).
    bool SoundDropped() const { return sound_.Dropped(); }
    std::uint64_t SoundEnd() const { return sound_.SoundEnd(); }

    // --- The user-interface thread's part ---
    // A buffer to read the next picture into (height rows of the padded row
    // size of width), or null when no picture is due now: the 25/s clock has
    // not moved on since the last one, the chain is not running yet, or every
    // buffer is still waiting for the worker (the encoder being behind).
    std::uint8_t* FrameBuffer(int width, int height);
    // The buffer last handed out holds the picture: off to the worker.
    void FrameRead();

    // Ends the stream: the file gets its last frames and its index, then
    // State() becomes Ended (or Failed).
    void EndStream();
    // Waits until the stream has ended or failed, at most timeoutMs.
    bool WaitUntilOver(int timeoutMs);
    // Stops the chain (any thread but GStreamer's); the file is closed.
    void Close();

    State CurrentState() const { return state_.load(); }
    std::string Error() const;
    // The chain failed because the file's disk had no room left for a write.
    bool RanOutOfSpace() const { return ranOutOfSpace_.load(); }

    // Counts, for tests and the benchmark.
    int FramesHandedOver() const { return handedOver_.load(); }
    int FramesDropped() const { return dropped_.load(); }

private:
    void OnBusMessage(GstMessage* message);
    void Over(State state, const std::string& error);
    // A tick of the chain's 25 frames a second clock as the file's time.
    std::uint64_t FileTime(std::int64_t tick) const;
    bool Build(const std::string& path, GstElement* microphone);

    std::function<void()> changed_;
    GstElement* pipeline_ = nullptr;
    GstElement* appsrc_ = nullptr;
    CSoundBranch sound_;
    std::string startProblem_;
    CFramePool pool_;
    // Made with the chain, gone before it.
    std::unique_ptr<CPictureWorker> worker_;

    // The picture being read back (user-interface thread only).
    int pendingSlot_ = -1;
    int pendingWidth_ = 0;
    int pendingHeight_ = 0;
    std::uint64_t pendingPts_ = 0;
    std::int64_t lastTick_ = -1;

    std::atomic<State> state_{State::Idle};
    std::atomic<bool> ranOutOfSpace_{false};
    std::atomic<int> handedOver_{0};
    std::atomic<int> dropped_{0};
    // The first picture's time on the chain's clock, the file's time 0
    // (-1: no picture yet); the sound branch is told it too.
    std::int64_t firstPicturePts_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable over_;
    std::string error_;
    // The end of the stream and errors, from GStreamer's threads; also
    // lowers the priority of each of the chain's threads as it starts.
    CBusListener busListener_;
};

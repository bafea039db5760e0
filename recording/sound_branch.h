// The microphone's part of a recording chain:
//   microphone -> queue -> audioconvert -> audioresample -> opusenc -> queue
//   -> the muxer's sound track.
// Whatever the microphone is, its sound reaches the file stamped on the
// chain's clock: a source that leaves its buffers without a time (PipeWire's
// does) has them stamped as they arrive, one after the other while they
// come about when they should. A microphone that delivers nothing
// for a while (unplugged, its server gone, never started) or fails is
// dropped: its track ends there, so that the muxer never waits for it and
// the pictures go on.
#pragma once

#include <gst/gst.h>

#include <atomic>
#include <cstdint>

class CSoundBranch {
public:
    CSoundBranch() = default;
    ~CSoundBranch() { Forget(); }
    CSoundBranch(const CSoundBranch&) = delete;
    CSoundBranch& operator=(const CSoundBranch&) = delete;

    // Adds microphone (the branch takes it) and the chain encoding its sound
    // to pipeline, into mux. False when that cannot be done; the microphone
    // is then released and the pipeline left without sound.
    bool Add(GstElement* pipeline, GstElement* mux, GstElement* microphone);
    // The recording has sound (it may have been dropped since).
    bool Present() const { return microphone_ != nullptr; }

    // The file's time 0 on the chain's running time, told once with the
    // first picture: sound from before it is left out, and from then on the
    // microphone must deliver.
    void FileStarts(GstClockTime runningTime);

    // Looked at now and then while recording (any thread but GStreamer's):
    // drops the microphone when it has delivered nothing for
    // RecordingConst::kSoundStallNs since the file started or since its last
    // sound, or when it failed. True when it was dropped by this call.
    bool DropIfStalled();
    // Tells that the microphone (or its chain) reported an error: it is
    // dropped at the next look. Any thread.
    void Failed() { failed_ = true; }
    // Whether an object belongs to this branch (a bus message's source).
    bool Owns(GstObject* object) const;

    // The recording ends: the sound track ends here.
    void End();

    bool Dropped() const { return dropped_.load(); }
    // The file's time where its sound stops (0 when there was none).
    GstClockTime SoundEnd() const { return soundEnd_.load(); }

    // The chain has been stopped: the branch lets go of its elements.
    void Forget();

private:
    static GstPadProbeReturn OnBuffer(GstPad* pad, GstPadProbeInfo* info, gpointer self);
    GstPadProbeReturn Stamp(GstBuffer*& buffer);
    void EndTrack();

    GstElement* microphone_ = nullptr;
    GstElement* chain_ = nullptr;
    // The file's time 0 on the chain's running time (-1: not yet).
    std::atomic<std::int64_t> fileStart_{-1};
    // Steady clock (ns) when the file started and when sound last arrived
    // (-1: not yet).
    std::atomic<std::int64_t> watchedSince_{-1};
    std::atomic<std::int64_t> lastArrival_{-1};
    std::atomic<std::uint64_t> soundEnd_{0};
    // Where the last sound stamped on arrival ended, on the chain's running
    // time (the microphone's streaming thread only).
    GstClockTime nextStamp_ = GST_CLOCK_TIME_NONE;
    std::atomic<bool> failed_{false};
    // No more sound is let through: dropped, or the recording ended.
    std::atomic<bool> closed_{false};
    std::atomic<bool> dropped_{false};
};

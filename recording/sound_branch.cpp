#include "recording/sound_branch.h"

#include "recording/recording_constants.h"
#include "recording/recording_trace.h"

#include <gst/audio/audio.h>

#include <algorithm>
#include <chrono>
#include <string>

using namespace RecordingConst;

#define GST_CAT_DEFAULT morfello_recording_debug

namespace {

// Neither queue ever holds the microphone up: each drops its oldest sound
// rather than block. The sound waits for late pictures (an encoder behind on
// a busy machine) encoded, where seconds of it take little room.
std::string SoundChain()
{
    const std::string leaky = "queue leaky=downstream max-size-buffers=0 max-size-bytes=0 max-size-time=";
    return leaky + std::to_string(kSoundQueueNs) + " ! audioconvert ! audioresample ! opusenc ! " + leaky +
           std::to_string(kEncodedSoundQueueNs);
}

// The property of a source that hands over copies of its buffers.
constexpr const char* kCopyingProperty = "always-copy";

std::int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// How long the sound in buffer lasts: its own duration, else from its size
// and the pad's format; 0 when neither tells.
GstClockTime SoundDuration(GstPad* pad, GstBuffer* buffer)
{
    if (GST_BUFFER_DURATION_IS_VALID(buffer))
        return GST_BUFFER_DURATION(buffer);
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps)
        return 0;
    GstAudioInfo info;
    GstClockTime duration = 0;
    if (gst_audio_info_from_caps(&info, caps) && info.rate > 0 && info.bpf > 0)
        duration = gst_util_uint64_scale(gst_buffer_get_size(buffer) / static_cast<guint>(info.bpf), GST_SECOND,
                                         static_cast<guint64>(info.rate));
    gst_caps_unref(caps);
    return duration;
}

} // namespace

bool CSoundBranch::Add(GstElement* pipeline, GstElement* mux, GstElement* microphone)
{
    // PipeWire's source has a handful of buffers of its own and stalls once
    // they are all downstream (or tagged there and not given back): it hands
    // over copies instead.
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(microphone), kCopyingProperty))
        g_object_set(microphone, kCopyingProperty, TRUE, nullptr);
    GError* error = nullptr;
    GstElement* chain = gst_parse_bin_from_description(SoundChain().c_str(), TRUE, &error);
    if (error) {
        GST_WARNING("The sound chain could not be made: %s", error->message);
        g_clear_error(&error);
    }
    if (!chain || !gst_bin_add(GST_BIN(pipeline), microphone)) {
        GST_WARNING("The microphone could not be added to the recording chain");
        gst_object_unref(gst_object_ref_sink(microphone));
        if (chain)
            gst_object_unref(gst_object_ref_sink(chain));
        return false;
    }
    gst_bin_add(GST_BIN(pipeline), chain);
    if (!gst_element_link(microphone, chain) || !gst_element_link(chain, mux)) {
        GST_WARNING("The microphone could not be linked into the recording chain");
        gst_bin_remove_many(GST_BIN(pipeline), microphone, chain, nullptr);
        return false;
    }
    GstPad* pad = gst_element_get_static_pad(microphone, "src");
    if (!pad) {
        gst_bin_remove_many(GST_BIN(pipeline), microphone, chain, nullptr);
        return false;
    }
    microphone_ = GST_ELEMENT(gst_object_ref(microphone));
    chain_ = GST_ELEMENT(gst_object_ref(chain));
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &CSoundBranch::OnBuffer, this, nullptr);
    gst_object_unref(pad);
    return true;
}

void CSoundBranch::FileStarts(GstClockTime runningTime)
{
    std::int64_t none = -1;
    if (fileStart_.compare_exchange_strong(none, static_cast<std::int64_t>(runningTime)))
        watchedSince_ = SteadyNs();
}

bool CSoundBranch::Owns(GstObject* object) const
{
    if (!object || !microphone_)
        return false;
    return object == GST_OBJECT(microphone_) || object == GST_OBJECT(chain_) ||
           gst_object_has_as_ancestor(object, GST_OBJECT(chain_));
}

GstPadProbeReturn CSoundBranch::OnBuffer(GstPad* pad, GstPadProbeInfo* info, gpointer data)
{
    auto* self = static_cast<CSoundBranch*>(data);
    self->lastArrival_ = SteadyNs();
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    const std::int64_t start = self->fileStart_.load();
    if (self->closed_ || start < 0 || !buffer)
        return GST_PAD_PROBE_DROP;
    const GstClockTime duration = SoundDuration(pad, buffer);
    GstClockTime pts = GST_BUFFER_PTS(buffer);
    if (!GST_CLOCK_TIME_IS_VALID(pts)) {
        // Stamped as it arrives: its sound began one buffer's length ago.
        const GstClockTime now = gst_element_get_current_running_time(self->microphone_);
        if (!GST_CLOCK_TIME_IS_VALID(now))
            return GST_PAD_PROBE_DROP;
        pts = now > duration ? now - duration : 0;
        // Buffers come late and then two at once as the machine's load
        // allows: one that arrives close to where the one before ended
        // follows it without a gap or an overlap; one far from it (sound was
        // lost, or the two clocks drifted apart) starts afresh.
        const GstClockTime expected = self->nextStamp_;
        if (GST_CLOCK_TIME_IS_VALID(expected) &&
            (pts > expected ? pts - expected : expected - pts) < kSoundJitterNs)
            pts = expected;
        self->nextStamp_ = pts + duration;
    }
    // Sound from before the first picture is left out, so that the file
    // starts with a picture.
    if (pts < static_cast<GstClockTime>(start))
        return GST_PAD_PROBE_DROP;
    buffer = gst_buffer_make_writable(buffer);
    GST_BUFFER_PTS(buffer) = pts - static_cast<GstClockTime>(start);
    GST_BUFFER_DTS(buffer) = GST_CLOCK_TIME_NONE;
    self->soundEnd_ = GST_BUFFER_PTS(buffer) + duration;
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    return GST_PAD_PROBE_OK;
}

bool CSoundBranch::DropIfStalled()
{
    if (!microphone_ || closed_)
        return false;
    const std::int64_t since = watchedSince_.load();
    if (since < 0)
        return false;
    const bool failed = failed_.load();
    const std::int64_t last = std::max(since, lastArrival_.load());
    if (!failed && SteadyNs() - last < static_cast<std::int64_t>(kSoundStallNs))
        return false;
    dropped_ = true;
    EndTrack();
    const GstClockTime end = soundEnd_.load();
    GST_WARNING("The microphone %s: the recording goes on without sound from %" GST_TIME_FORMAT,
                failed ? "failed" : "stopped delivering sound", GST_TIME_ARGS(end));
    return true;
}

void CSoundBranch::End()
{
    if (microphone_ && !closed_)
        EndTrack();
}

void CSoundBranch::EndTrack()
{
    closed_ = true;
    // The end goes in behind the sound still queued, not through the
    // microphone, which may never pass anything on again.
    GstPad* entry = gst_element_get_static_pad(chain_, "sink");
    if (entry) {
        gst_pad_send_event(entry, gst_event_new_eos());
        gst_object_unref(entry);
    }
}

void CSoundBranch::Forget()
{
    if (microphone_)
        gst_object_unref(microphone_);
    if (chain_)
        gst_object_unref(chain_);
    microphone_ = nullptr;
    chain_ = nullptr;
}

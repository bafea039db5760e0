#include "recording/recording_pipeline.h"

#include "base/picture.h"
#include "recording/recording_constants.h"
#include "recording/recording_messages.h"
#include "recording/recording_trace.h"

#include <gst/app/gstappsrc.h>

#include <algorithm>
#include <chrono>

using namespace RecordingConst;

#define GST_CAT_DEFAULT morfello_recording_debug

namespace {

// Pictures come in as the file has them (the picture worker made them so):
// the chain only keeps them 25 a second and encodes them. While the encoder
// is behind, the app source holds a few and its push waits.
std::string VideoChain()
{
    return "appsrc name=pictures is-live=true format=time do-timestamp=false block=true max-bytes=0"
           " max-buffers=" +
           std::to_string(kScaledPicturesQueued) +
           " ! videorate ! video/x-raw,framerate=" + std::to_string(kFramesPerSecond) +
           "/1 ! queue max-size-buffers=4 max-size-bytes=0 max-size-time=0"
           " ! vp8enc deadline=1 end-usage=cbr target-bitrate=" +
           std::to_string(kVideoBitRate) + " keyframe-max-dist=" + std::to_string(kKeyFrameDistance) +
           " cpu-used=" + std::to_string(kEncoderSpeed) + " threads=" + std::to_string(kEncoderThreads) +
           " ! queue ! webmmux name=mux ! filesink name=file";
}

} // namespace

CRecordingPipeline::CRecordingPipeline(std::function<void()> changed) : changed_(std::move(changed)) {}

CRecordingPipeline::~CRecordingPipeline() { Close(); }

bool CRecordingPipeline::Build(const std::string& path, GstElement* microphone)
{
    GError* error = nullptr;
    GstParseContext* context = gst_parse_context_new();
    pipeline_ = gst_parse_launch_full(VideoChain().c_str(), context, GST_PARSE_FLAG_NONE, &error);
    if (error) {
        GST_WARNING("The recording chain could not be made: %s", error->message);
        // A plugin that is not installed is named; other failures are ours.
        gchar** missing = gst_parse_context_get_missing_elements(context);
        if (missing && missing[0])
            startProblem_ = MissingElementReason(missing[0]);
        g_strfreev(missing);
        g_clear_error(&error);
        if (pipeline_)
            gst_object_unref(pipeline_);
        pipeline_ = nullptr;
    }
    gst_parse_context_free(context);
    if (!pipeline_) {
        if (microphone)
            gst_object_unref(gst_object_ref_sink(microphone));
        return false;
    }
    // A microphone's source may offer its own clock (PipeWire's does), which
    // stops when it stops: the pictures are timed by the system's.
    GstClock* clock = gst_system_clock_obtain();
    gst_pipeline_use_clock(GST_PIPELINE(pipeline_), clock);
    gst_object_unref(clock);
    appsrc_ = gst_bin_get_by_name(GST_BIN(pipeline_), "pictures");
    CPictureScaler scaler;
    GstCaps* caps = gst_video_info_to_caps(&scaler.OutputInfo());
    gst_app_src_set_caps(GST_APP_SRC(appsrc_), caps);
    gst_caps_unref(caps);
    worker_ = std::make_unique<CPictureWorker>(pool_, GST_APP_SRC(appsrc_));
    GstElement* file = gst_bin_get_by_name(GST_BIN(pipeline_), "file");
    g_object_set(file, "location", path.c_str(), nullptr);
    gst_object_unref(file);

    if (microphone) {
        GstElement* mux = gst_bin_get_by_name(GST_BIN(pipeline_), "mux");
        sound_.Add(pipeline_, mux, microphone);
        gst_object_unref(mux);
    }

    busListener_.Attach(pipeline_, [this](GstMessage* message) { OnBusMessage(message); });
    return true;
}

bool CRecordingPipeline::Start(const std::string& path, GstElement* microphone)
{
    InitRecordingTrace();
    if (pipeline_ || !Build(path, microphone))
        return false;
    state_ = State::Running;
    if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        GST_WARNING_OBJECT(pipeline_, "The recording chain could not start (writing %s)", path.c_str());
        Close();
        startProblem_ = Error();
        return false;
    }
    return true;
}

std::uint8_t* CRecordingPipeline::FrameBuffer(int width, int height)
{
    if (state_ != State::Running || pendingSlot_ >= 0 || width <= 0 || height <= 0)
        return nullptr;
    // The 25/s clock is the chain's own running time, the clock the sound is
    // stamped with, so that both stay in step.
    const GstClockTime now = gst_element_get_current_running_time(pipeline_);
    if (!GST_CLOCK_TIME_IS_VALID(now))
        return nullptr;
    const auto tick = static_cast<std::int64_t>(now / kFrameNs);
    if (tick <= lastTick_)
        return nullptr;
    const int slot = pool_.Take(CPicture::RowBytesFor(width, 3) * static_cast<std::size_t>(height));
    if (slot < 0) {
        ++dropped_;
        return nullptr;
    }
    lastTick_ = tick;
    pendingSlot_ = slot;
    pendingWidth_ = width;
    pendingHeight_ = height;
    pendingPts_ = static_cast<std::uint64_t>(tick) * kFrameNs;
    return pool_.Data(slot);
}

void CRecordingPipeline::FrameRead()
{
    if (pendingSlot_ < 0)
        return;
    const int slot = pendingSlot_;
    pendingSlot_ = -1;
    // The file's time starts at its first picture, not at the chain's start:
    // on a busy machine the chain may take a while to play, and the file
    // would otherwise open on a stretch of nothing. Sound is stamped the same way.
    if (firstPicturePts_ < 0) {
        firstPicturePts_ = static_cast<std::int64_t>(pendingPts_);
        sound_.FileStarts(pendingPts_);
    }
    worker_->Hand(slot, pendingWidth_, pendingHeight_, pendingPts_ - static_cast<std::uint64_t>(firstPicturePts_));
    ++handedOver_;
}

std::uint64_t CRecordingPipeline::FileTime(std::int64_t tick) const
{
    return static_cast<std::uint64_t>(tick) * kFrameNs - static_cast<std::uint64_t>(firstPicturePts_);
}

void CRecordingPipeline::EndStream()
{
    if (state_ != State::Running)
        return;
    state_ = State::Ending;
    if (pendingSlot_ >= 0) {
        pool_.Give(pendingSlot_);
        pendingSlot_ = -1;
    }
    const GstClockTime now = gst_element_get_current_running_time(pipeline_);
    const std::int64_t endTick = GST_CLOCK_TIME_IS_VALID(now) ? static_cast<std::int64_t>(now / kFrameNs) : -1;
    // The last picture lasts until now, so that the pictures last as long as
    // the sound even when the view drew nothing in the last moments (a
    // switch to full screen, an encoder far behind). The frame rate fills a
    // gap with the picture before it only up to the middle, and ends the file
    // with its last picture shown once in the next place: the last picture
    // goes in again a frame before the end and at the end.
    const std::int64_t repeatFrom = std::max(endTick - 1, lastTick_ + 1);
    if (handedOver_ > 0 && repeatFrom <= endTick)
        worker_->End(FileTime(repeatFrom), FileTime(endTick));
    else
        worker_->End(GST_CLOCK_TIME_NONE, GST_CLOCK_TIME_NONE);
    sound_.End();
}

bool CRecordingPipeline::WaitUntilOver(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return over_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
        const State state = state_.load();
        return state == State::Ended || state == State::Failed || state == State::Idle;
    });
}

void CRecordingPipeline::Close()
{
    if (!pipeline_) {
        worker_.reset();
        return;
    }
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    // The stopped chain no longer takes pictures: a push still waiting for
    // room returns, and the worker ends.
    worker_.reset();
    // A message posted meanwhile may still be in the handler: it is done
    // with before the chain and the state it reports to go.
    busListener_.Detach();
    if (appsrc_)
        gst_object_unref(appsrc_);
    appsrc_ = nullptr;
    sound_.Forget();
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
    State running = State::Running;
    State ending = State::Ending;
    if (!state_.compare_exchange_strong(running, State::Idle))
        state_.compare_exchange_strong(ending, State::Idle);
    over_.notify_all();
}

std::string CRecordingPipeline::Error() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

void CRecordingPipeline::Over(State state, const std::string& error)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const State now = state_.load();
        if (now == State::Ended || now == State::Failed || now == State::Idle)
            return;
        error_ = error;
        state_ = state;
    }
    over_.notify_all();
    if (changed_)
        changed_();
}

void CRecordingPipeline::OnBusMessage(GstMessage* message)
{
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        GST_INFO_OBJECT(pipeline_, "The recording's stream ended: the file is complete");
        Over(State::Ended, std::string());
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError* error = nullptr;
        gchar* debug = nullptr;
        gst_message_parse_error(message, &error, &debug);
        std::string details = debug ? debug : "none";
        for (char& c : details)
            if (c == '\n')
                c = ' ';
        GST_WARNING_OBJECT(pipeline_, "Error from %s: %s (debug: %s)", GST_MESSAGE_SRC_NAME(message),
                           error && error->message ? error->message : "no text", details.c_str());
        // The microphone's failure costs the sound, not the recording.
        if (sound_.Owns(GST_MESSAGE_SRC(message))) {
            sound_.Failed();
        } else {
            if (error && error->domain == GST_RESOURCE_ERROR && error->code == GST_RESOURCE_ERROR_NO_SPACE_LEFT)
                ranOutOfSpace_ = true;
            Over(State::Failed, error && error->message ? error->message : "stream error");
        }
        g_clear_error(&error);
        g_free(debug);
    }
}

/*
 * Wraps one GStreamer camera device as a capture device that delivers BGR frames of a chosen width
 * to a frame sink. BuildPipeline makes the fixed elements, and Open takes the pipeline to READY.
 * Connect, ConnectScaled and SetFormat then set the capsfilter and appsink caps, and LinkChain
 * adds or drops the optional rate, decode, crop and scale elements before relinking the chain. Run
 * sets PLAYING and blocks until the first frame or a failure arrives. Frames reach DeliverSample
 * on streaming threads under deliveryMutex_, while bus errors become a StreamFailure, of which
 * only the first is kept.
 */
#include "capture/gst_capture_device.h"

#include "capture/capture_constants.h"
#include "capture/capture_trace.h"
#include "capture/gst_format_list.h"

#include <chrono>
#include <cstring>
#include <initializer_list>
#include <vector>

// Sends the GST_INFO, GST_DEBUG and GST_WARNING macros below to this file's capture debug
// category.
#define GST_CAT_DEFAULT morfello_capture_debug

namespace {

// GStreamer element names (traces show them); the sink keeps the name it has always had.
constexpr const char* kSourceName = "Capture Source";
constexpr const char* kSinkName = "Sampler";

// Holds one caps reference and drops it when the scope ends; copying is deleted so the reference
// is released exactly once.
struct CapsRef {
    GstCaps* caps;
    explicit CapsRef(GstCaps* owned) : caps(owned) {}
    ~CapsRef()
    {
        if (caps)
            gst_caps_unref(caps);
    }
    CapsRef(const CapsRef&) = delete;
    CapsRef& operator=(const CapsRef&) = delete;
};

// Takes over the reference to wanted, so a newly built caps can be passed inline; deviceCaps is
// only borrowed.
bool CanDeliver(const GstCaps* deviceCaps, GstCaps* wanted)
{
    CapsRef owned(wanted);
    // A device that does not say what it offers is given the benefit of the
    // doubt; linking the chain then decides.
    return !deviceCaps || gst_caps_can_intersect(deviceCaps, wanted);
}

// A text on one line of the trace.
std::string OneLine(std::string text)
{
    // The text is taken by value, so the caller's string keeps its newlines; GStreamer debug text
    // often spans several lines.
    for (char& c : text)
        if (c == '\n')
            c = ' ';
    return text;
}

const char* FailureName(StreamFailure failure)
{
    switch (failure) {
    case StreamFailure::None: return "none";
    case StreamFailure::Busy: return "busy";
    case StreamFailure::Unplugged: return "unplugged";
    case StreamFailure::RefusedFormat: return "refused the format";
    case StreamFailure::Stopped: return "stopped";
    }
    // Reached only for a value outside the listed enumerators, which is then named like the
    // catch-all Stopped.
    return "stopped";
}

// What the camera sends into the chain, once it streams.
std::string NegotiatedFormat(GstElement* sourceFilter)
{
    // Current caps stay null until the pad has negotiated, which gives "not known"; both the pad
    // and the caps come with references that are dropped here.
    GstPad* pad = gst_element_get_static_pad(sourceFilter, "src");
    GstCaps* caps = pad ? gst_pad_get_current_caps(pad) : nullptr;
    const std::string text = caps ? DescribeCaps(caps) : std::string("not known");
    if (caps)
        gst_caps_unref(caps);
    if (pad)
        gst_object_unref(pad);
    return text;
}

} // namespace

// Initialising deliveredInfo_ gives it defined contents before the first frame fills it.
CGstCaptureDevice::CGstCaptureDevice(GstDevice* device)
    : device_(GST_DEVICE(gst_object_ref(device)))
{
    gst_video_info_init(&deliveredInfo_);
}

CGstCaptureDevice::~CGstCaptureDevice()
{
    // Stop first takes the pipeline to NULL and clears the sink, so no delivery or state change is
    // running when the listener and elements go.
    Stop();
    // The bus may still be posted on (by an element's own thread) after the
    // chain has stopped: the handler is done with before anything it reaches goes.
    busListener_.Detach();
    if (pipeline_)
        gst_object_unref(pipeline_); // and with it every element of the chain
    if (deliveredCaps_)
        gst_caps_unref(deliveredCaps_);
    gst_object_unref(device_);
}

// Calling it again after success does nothing. Elements are only added to the bin here; LinkChain
// does the linking. On failure no member is set.
bool CGstCaptureDevice::BuildPipeline()
{
    if (pipeline_)
        return true;
    // Creating the element is what opening the device by position means; a
    // device that went away since it was listed gives none.
    GstElement* source = gst_device_create_element(device_, kSourceName);
    if (!source) {
        GST_WARNING("The camera's source element could not be made (the camera went away?)");
        return false;
    }
    GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
    GstElement* converter = gst_element_factory_make("videoconvert", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", kSinkName);
    if (!filter || !converter || !sink) {
        GST_WARNING("GStreamer elements missing:%s%s%s", filter ? "" : " capsfilter", converter ? "" : " videoconvert",
                    sink ? "" : " appsink");
        // Elements not yet in a bin are floating: ref_sink followed by unref destroys each one
        // that was made.
        for (GstElement* element : {source, filter, converter, sink})
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        return false;
    }
    source_ = source;
    sourceFilter_ = filter;
    converter_ = converter;
    appsink_ = sink;

    // With sync off, frames are handed over without waiting on the clock; one buffer with drop
    // keeps only the newest frame; signals are off because the callback below is used instead.
    g_object_set(appsink_, "sync", FALSE, "max-buffers", 1, "drop", TRUE, "emit-signals", FALSE, nullptr);
    GstAppSinkCallbacks callbacks = {};
    callbacks.new_sample = &CGstCaptureDevice::OnNewSample;
    // The callback gets this as user data, and no destroy function is given.
    gst_app_sink_set_callbacks(GST_APP_SINK(appsink_), &callbacks, this, nullptr);

    pipeline_ = gst_pipeline_new("capture");
    // The bin sinks the floating references, so from here the pipeline owns the elements and the
    // member pointers are borrowed.
    gst_bin_add_many(GST_BIN(pipeline_), source_, sourceFilter_, converter_, appsink_, nullptr);
    // Handler runs on whichever thread posts the message.
    busListener_.Attach(pipeline_, [this](GstMessage* message) { OnBusMessage(message); });
    return true;
}

// Requires a built pipeline. On failure the pipeline goes back to NULL and opened_ stays false, so
// a later call tries again from the start.
bool CGstCaptureDevice::Open()
{
    if (opened_)
        return true;
    // Going to READY opens the device node (a camera busy elsewhere fails here).
    if (gst_element_set_state(pipeline_, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) {
        GST_WARNING_OBJECT(pipeline_, "The camera could not be opened");
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        return false;
    }
    opened_ = true;
    return true;
}

namespace {

// Takes an element out of the chain's bin (and forgets it).
void RemoveElement(GstElement* pipeline, GstElement*& element)
{
    // Setting NULL before removal lets the element let go of its resources. Removing it drops the
    // bin's reference, the only one kept here. Clearing the pointer makes Chain leave it out.
    if (!element)
        return;
    gst_element_set_state(element, GST_STATE_NULL);
    gst_bin_remove(GST_BIN(pipeline), element);
    element = nullptr;
}

// The chain's elements in order, those not in use left out.
std::vector<GstElement*> Chain(std::initializer_list<GstElement*> elements)
{
    // Null entries are skipped, so neighbours of an absent element link directly: {source, filter,
    // null, null, null, null, converter, sink} gives four elements and three links.
    std::vector<GstElement*> chain;
    for (GstElement* element : elements)
        if (element)
            chain.push_back(element);
    return chain;
}

} // namespace

void CGstCaptureDevice::UnlinkChain()
{
    const std::vector<GstElement*> chain =
        Chain({source_, sourceFilter_, rateLimiter_, decoder_, cropper_, scaler_, converter_, appsink_});
    // Unlinks each adjacent pair of the chain as it stands now, before optional elements change.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        gst_element_unlink(chain[i], chain[i + 1]);
}

// Keeps at most one videorate in the bin. Passing false removes it; a failed creation returns
// false with nothing added.
bool CGstCaptureDevice::UseRateLimiter(bool limited)
{
    if (!limited) {
        RemoveElement(pipeline_, rateLimiter_);
        return true;
    }
    // Logged on every limited call, even when the limiter is already in place.
    GST_INFO("The camera offers nothing slower: its pictures are dropped down to %d a second",
             CaptureConst::kWantedRate);
    if (rateLimiter_)
        return true;
    rateLimiter_ = gst_element_factory_make("videorate", nullptr);
    if (!rateLimiter_) {
        GST_WARNING("No videorate element to drop the camera's pictures down to %d a second",
                    CaptureConst::kWantedRate);
        return false;
    }
    // Only ever drops: no picture is shown twice.
    g_object_set(rateLimiter_, "drop-only", TRUE, "max-rate", CaptureConst::kWantedRate, nullptr);
    gst_bin_add(GST_BIN(pipeline_), rateLimiter_);
    return true;
}

// Adds jpegdec once for MJPEG output and removes it for anything else; false only when no decoder
// can be made.
bool CGstCaptureDevice::UseDecoder(bool mjpeg)
{
    if (mjpeg && !decoder_) {
        decoder_ = gst_element_factory_make("jpegdec", nullptr);
        if (!decoder_) {
            GST_WARNING("No JPEG decoder (jpegdec) for the camera's MJPEG pictures");
            return false;
        }
        gst_bin_add(GST_BIN(pipeline_), decoder_);
    } else if (!mjpeg) {
        RemoveElement(pipeline_, decoder_);
    }
    return true;
}

// Crop and scale are added and removed together; an element already present is reused.
bool CGstCaptureDevice::UseScaler(bool scaled)
{
    if (!scaled) {
        RemoveElement(pipeline_, cropper_);
        RemoveElement(pipeline_, scaler_);
        return true;
    }
    if (!cropper_) {
        cropper_ = gst_element_factory_make("videocrop", nullptr);
        if (!cropper_) {
            GST_WARNING("No videocrop element to cut the camera's pictures to 4:3");
            return false;
        }
        gst_bin_add(GST_BIN(pipeline_), cropper_);
    }
    if (!scaler_) {
        scaler_ = gst_element_factory_make("videoscale", nullptr);
        if (!scaler_) {
            GST_WARNING("No videoscale element to scale the camera's pictures");
            return false;
        }
        gst_bin_add(GST_BIN(pipeline_), scaler_);
    }
    return true;
}

// The old chain is unlinked before the Use* calls change membership, then everything is relinked
// in fixed order. For example, unscaled 60 fps MJPEG links source, filter, videorate, jpegdec,
// videoconvert and appsink. A null format adds neither limiter nor decoder.
bool CGstCaptureDevice::LinkChain(const VideoFormat* format, bool scaled)
{
    UnlinkChain();
    const bool mjpeg = format && format->subtype == CaptureConst::kSubtypeMjpeg;
    const bool limited = format && FasterThanWanted(format->rateNumerator, format->rateDenominator);
    if (!UseRateLimiter(limited) || !UseDecoder(mjpeg) || !UseScaler(scaled))
        return false;
    const std::vector<GstElement*> chain =
        Chain({source_, sourceFilter_, rateLimiter_, decoder_, cropper_, scaler_, converter_, appsink_});
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        if (!gst_element_link(chain[i], chain[i + 1])) {
            GST_WARNING_OBJECT(pipeline_, "%s and %s could not be linked", GST_ELEMENT_NAME(chain[i]),
                               GST_ELEMENT_NAME(chain[i + 1]));
            return false;
        }
    return true;
}

// BGR and the width are always fixed. A height of 0 leaves the height to the camera's aspect
// ratio; a positive height also forces square pixels, so the scaler must produce exactly width x
// height.
void CGstCaptureDevice::SetSinkWidth(int width, int height)
{
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, CaptureConst::kSubtypeBgr,
                                        "width", G_TYPE_INT, width, nullptr);
    if (height > 0)
        gst_caps_set_simple(caps, "height", G_TYPE_INT, height, "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1,
                            nullptr);
    gst_app_sink_set_caps(GST_APP_SINK(appsink_), caps);
    gst_caps_unref(caps);
}

// Dropping the cached caps makes the next frame ask the new sink AcceptFormat again, even when the
// caps are unchanged.
void CGstCaptureDevice::SetSink(IFrameSink* sink)
{
    std::lock_guard<std::mutex> lock(deliveryMutex_);
    sink_ = sink;
    if (deliveredCaps_) {
        gst_caps_unref(deliveredCaps_);
        deliveredCaps_ = nullptr;
    }
    deliveredCapsAccepted_ = false;
}

// The sink is asked first with height 0 (any height). Raw output of the width is preferred over
// MJPEG, and a device that reports no caps counts as raw.
bool CGstCaptureDevice::Connect(IFrameSink& sink, int width)
{
    if (width <= 0 || !BuildPipeline() || !Open())
        return false;
    if (!sink.AcceptFormat(VideoFormat{CaptureConst::kSubtypeBgr, width, 0}))
        return false;

    GstCaps* deviceCaps = gst_device_get_caps(device_);
    const bool raw = CanDeliver(deviceCaps, RawCapsOfWidth(width));
    // MJPEG is tried only when raw is ruled out by known caps; with null caps, raw is already
    // true.
    const bool mjpeg = !raw && deviceCaps && CanDeliver(deviceCaps, MjpegCapsOfWidth(width));
    if (deviceCaps)
        gst_caps_unref(deviceCaps);
    if (!raw && !mjpeg) {
        GST_DEBUG("The camera has no format %d pixels wide", width);
        return false;
    }

    // Built again because CanDeliver took the reference to the first one.
    GstCaps* sourceCaps = raw ? RawCapsOfWidth(width) : MjpegCapsOfWidth(width);
    g_object_set(sourceFilter_, "caps", sourceCaps, nullptr);
    gst_caps_unref(sourceCaps);
    SetSinkWidth(width);
    // The format, and with it the rate, is chosen afterwards (SetFormat).
    const VideoFormat byWidth{mjpeg ? CaptureConst::kSubtypeMjpeg : "", width, 0};
    if (!LinkChain(&byWidth))
        return false;
    // The sink is set last, so a failure above leaves no frames going to a sink on a half-linked
    // chain.
    SetSink(&sink);
    return true;
}

// Streams the camera format as given and scales its centred 4:3 part to exactly width x height;
// the sink is asked with both dimensions.
bool CGstCaptureDevice::ConnectScaled(IFrameSink& sink, const VideoFormat& format, int width, int height)
{
    if (width <= 0 || height <= 0 || !BuildPipeline() || !Open())
        return false;
    if (!sink.AcceptFormat(VideoFormat{CaptureConst::kSubtypeBgr, width, height}))
        return false;
    GstCaps* caps = CapsForFormat(format);
    GST_INFO("Format chosen: %s, its centred 4:3 part scaled to %dx%d", DescribeCaps(caps).c_str(), width, height);
    g_object_set(sourceFilter_, "caps", caps, nullptr);
    gst_caps_unref(caps);
    SetSinkWidth(width, height);
    if (!LinkChain(&format, true))
        return false;
    // The centred 4:3 part, then scaled: faces keep their shape.
    int cropWidth = 0;
    int cropHeight = 0;
    Centre4x3(format.width, format.height, cropWidth, cropHeight);
    // The & ~1 rounds offsets down to even, for example 161 to 160, and right and bottom take the
    // remainder. If Centre4x3 gives 960x720 for 1280x720, this yields left 160, right 160, top 0
    // and bottom 0.
    const int left = ((format.width - cropWidth) / 2) & ~1;
    const int top = ((format.height - cropHeight) / 2) & ~1;
    g_object_set(cropper_, "left", left, "right", format.width - cropWidth - left, "top", top, "bottom",
                 format.height - cropHeight - top, nullptr);
    SetSink(&sink);
    return true;
}

// Returns false for no caps and for ANY caps, though formats is still filled from ANY caps.
bool CGstCaptureDevice::GetFormats(std::vector<VideoFormat>& formats)
{
    GstCaps* caps = gst_device_get_caps(device_);
    if (!caps)
        return false;
    const bool any = gst_caps_is_any(caps);
    formats = FormatsFromCaps(caps);
    gst_caps_unref(caps);
    return !any;
}

// Needs a built pipeline. LinkChain is called unscaled, so crop and scale elements left by
// ConnectScaled are removed.
bool CGstCaptureDevice::SetFormat(const VideoFormat& format)
{
    if (!pipeline_)
        return false;
    GstCaps* caps = CapsForFormat(format);
    GST_INFO("Format chosen: %s", DescribeCaps(caps).c_str());
    g_object_set(sourceFilter_, "caps", caps, nullptr);
    gst_caps_unref(caps);
    SetSinkWidth(format.width);
    return LinkChain(&format);
}

bool CGstCaptureDevice::Run()
{
    if (!pipeline_)
        return false;
    // Clearing frameCame_ means only a frame of this run ends the wait. The release store
    // publishes all setup to the streaming threads, which acquire it in OnNewSample.
    frameCame_.store(false);
    runs_.fetch_add(1, std::memory_order_release);
    if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // The element said why on the bus, as a rule; if not, it just failed.
        RecordFailure(StreamFailure::Stopped, "the camera did not start");
        return false;
    }
    std::unique_lock<std::mutex> lock(errorMutex_);
    // DeliverSample notifies under errorMutex_ after setting frameCame_, so the wakeup cannot fall
    // between this predicate check and the wait.
    firstFrameOrFailure_.wait_for(lock, std::chrono::milliseconds(CaptureConst::kFirstFrameTimeoutMs),
                                  [this] { return frameCame_.load() || failure_ != StreamFailure::None; });
    // A frame that arrived together with a failure still counts as a failed start.
    if (frameCame_.load() && failure_ == StreamFailure::None) {
        lock.unlock();
        GST_INFO_OBJECT(pipeline_, "Camera running, format negotiated: %s", NegotiatedFormat(sourceFilter_).c_str());
        return true;
    }
    // With no failure recorded, the wait timed out. RecordFailure keeps an earlier, more specific
    // failure such as Busy instead of Stopped.
    const bool timedOut = failure_ == StreamFailure::None;
    lock.unlock();
    if (timedOut)
        GST_WARNING_OBJECT(pipeline_, "No picture came from the camera within %d ms",
                           CaptureConst::kFirstFrameTimeoutMs);
    RecordFailure(StreamFailure::Stopped, "no picture came from the camera");
    return false;
}

// Can be called repeatedly and before any pipeline exists; opened_ is cleared so Connect opens the
// device again.
void CGstCaptureDevice::Stop()
{
    // Clear the sink first: a delivery running now finishes, later ones see no sink.
    SetSink(nullptr);
    if (pipeline_) {
        if (opened_)
            GST_INFO_OBJECT(pipeline_, "Camera stopped");
        gst_element_set_state(pipeline_, GST_STATE_NULL);
    }
    opened_ = false;
}

std::string CGstCaptureDevice::StreamError() const
{
    std::lock_guard<std::mutex> lock(errorMutex_);
    return streamError_;
}

StreamFailure CGstCaptureDevice::Failure() const
{
    std::lock_guard<std::mutex> lock(errorMutex_);
    return failure_;
}

// A static trampoline for the C callback table; self is the this given in BuildPipeline.
GstFlowReturn CGstCaptureDevice::OnNewSample(GstAppSink* appsink, gpointer self)
{
    auto* device = static_cast<CGstCaptureDevice*>(self);
    // The acquire comes first: an atomic read, checked only after it has
    // ordered everything Run() published.
    device->runs_.load(std::memory_order_acquire);
    return device->DeliverSample(appsink);
}

// Runs on a streaming thread and returns OK even when a frame is dropped, so the stream keeps
// going.
GstFlowReturn CGstCaptureDevice::DeliverSample(GstAppSink* appsink)
{
    GstSample* sample = gst_app_sink_pull_sample(appsink);
    if (!sample)
        return GST_FLOW_OK;
    // The exchange lets only the first frame of a run notify the waiter in Run.
    if (!frameCame_.exchange(true)) {
        std::lock_guard<std::mutex> lock(errorMutex_);
        firstFrameOrFailure_.notify_all();
    }
    {
        std::lock_guard<std::mutex> lock(deliveryMutex_);
        GstCaps* caps = gst_sample_get_caps(sample);
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        if (sink_ && caps && buffer) {
            // Ask the sink once per format (we hold a reference to the
            // caps, so a new format never shows up at the old address).
            if (caps != deliveredCaps_) {
                gst_caps_replace(&deliveredCaps_, caps);
                VideoFormat type;
                // The caps, their video info and the sink's answer are worked out once per format.
                // If any step fails, frames with those caps are dropped until the caps change.
                deliveredCapsAccepted_ = VideoFormatFromCaps(caps, type) &&
                                         gst_video_info_from_caps(&deliveredInfo_, caps) &&
                                         sink_->AcceptFormat(type);
            }
            GstVideoFrame frame;
            // The view points into the mapped buffer and holds only during WriteFrame, since the
            // frame is unmapped right after. Only plane 0 is passed, as packed BGR has one plane.
            if (deliveredCapsAccepted_ && gst_video_frame_map(&frame, &deliveredInfo_, buffer, GST_MAP_READ)) {
                VideoSample view;
                view.topRow = static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
                view.stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
                view.width = GST_VIDEO_FRAME_WIDTH(&frame);
                view.height = GST_VIDEO_FRAME_HEIGHT(&frame);
                sink_->WriteFrame(view);
                gst_video_frame_unmap(&frame);
            }
        }
    }
    gst_sample_unref(sample);
    return GST_FLOW_OK;
}

// Errors and end of stream are handled here; all other message types are ignored.
void CGstCaptureDevice::OnBusMessage(GstMessage* message)
{
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
        RecordError(message);
    else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        GST_INFO_OBJECT(pipeline_, "The camera's stream ended");
        RecordFailure(StreamFailure::Stopped, "end of stream");
    }
}

// Maps a bus error onto a StreamFailure. Resource busy gives Busy and not-found gives Unplugged,
// other resource errors give Stopped, and format, wrong-type and negotiation errors give
// RefusedFormat.
void CGstCaptureDevice::RecordError(GstMessage* message)
{
    GError* error = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    std::string text = error && error->message ? error->message : "stream error";
    if (debug && *debug)
        text += std::string(" (") + debug + ")";
    StreamFailure failure = StreamFailure::Stopped;
    if (error && error->domain == GST_RESOURCE_ERROR) {
        if (error->code == GST_RESOURCE_ERROR_BUSY)
            failure = StreamFailure::Busy;
        else if (error->code == GST_RESOURCE_ERROR_NOT_FOUND)
            failure = StreamFailure::Unplugged;
    } else if (error && ((error->domain == GST_STREAM_ERROR && (error->code == GST_STREAM_ERROR_FORMAT ||
                                                               error->code == GST_STREAM_ERROR_WRONG_TYPE)) ||
                         (error->domain == GST_CORE_ERROR && error->code == GST_CORE_ERROR_NEGOTIATION))) {
        failure = StreamFailure::RefusedFormat;
    } else if (debug && std::strstr(debug, "not-negotiated")) {
        // A source's streaming thread ending for want of a format it can send.
        failure = StreamFailure::RefusedFormat;
    }
    GST_WARNING_OBJECT(pipeline_, "Error from %s: %s (%s; debug: %s); the camera counts as %s",
                       GST_MESSAGE_SRC_NAME(message), error && error->message ? error->message : "no text",
                       error ? g_quark_to_string(error->domain) : "no domain",
                       debug && *debug ? OneLine(debug).c_str() : "none",
                       FailureName(failure));
    // Freed only after text and the trace line have copied what they need.
    if (error)
        g_error_free(error);
    g_free(debug);
    RecordFailure(failure, text);
}

// The first text and the first failure are each kept once set, independently of each other. The
// notify happens on every call, so a waiting Run wakes on any failure.
void CGstCaptureDevice::RecordFailure(StreamFailure failure, const std::string& text)
{
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(errorMutex_);
        if (streamError_.empty())
            streamError_ = text;
        first = failure_ == StreamFailure::None;
        if (first)
            failure_ = failure;
        firstFrameOrFailure_.notify_all();
    }
    if (first)
        GST_WARNING("Camera failure: %s (%s)", FailureName(failure), OneLine(text).c_str());
}

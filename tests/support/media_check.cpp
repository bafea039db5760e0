/*
 * Checks recordings with GStreamer in two passes. DiscoverMedia asks the discoverer for the
 * container's duration, the size and rate of its first video stream, and whether it has any sound.
 * DecodeToEnd runs a filesrc ! decodebin pipeline with no clock. OnDecodedPad ends each decoded
 * stream in its own fakesink, and buffer probes there fill one DecodeCounts from the streaming
 * threads while the calling thread waits on the bus for end of stream or an error. After the
 * pipeline is stopped, the counts are copied into a DecodeOutcome. ExpectPlayableRecording
 * compares both passes with the recording constants through gtest.
 */
#include "support/media_check.h"

#include "recording/recording_constants.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>
#include <gst/video/video.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

std::string FileUri(const std::string& path)
{
    // A failed conversion gives an empty URI, which the discoverer then reports as its error.
    gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
    std::string text = uri ? uri : "";
    g_free(uri);
    return text;
}

// How far, on average over the picture, a grey level must move for a
// picture to count as another one (a moving picture moves far more; an
// encoder refining a repeated one, far less).
constexpr double kDistinctMeanLevels = 2.0;

// Written by the decoding threads (one for pictures, one for sound), read
// once decoding has ended.
struct DecodeCounts {
    std::atomic<int> frames{0};
    // Starts at GST_CLOCK_TIME_NONE so that a compare-exchange lets only the first stamped picture
    // set it; lastPts is simply overwritten, so it is the last picture in arrival order.
    std::atomic<std::uint64_t> firstPts{GST_CLOCK_TIME_NONE};
    std::atomic<std::uint64_t> lastPts{0};
    // distinct, first and last are plain members because only the picture thread's probe touches
    // them before decoding ends.
    int distinct = 0;
    GreyPicture first;
    GreyPicture last;
    std::atomic<std::uint64_t> soundNs{0};
    // soundStart uses the same first-wins compare-exchange as firstPts; soundEnd takes the end of
    // whichever sound buffer came last.
    std::atomic<std::uint64_t> soundStart{GST_CLOCK_TIME_NONE};
    std::atomic<std::uint64_t> soundEnd{0};
};

// Reads only YUV formats, where plane 0 is the luma. For any other format, or a buffer that cannot
// be mapped, it returns an empty picture.
GreyPicture GreyOf(GstPad* pad, GstBuffer* buffer)
{
    GreyPicture grey;
    GstCaps* caps = gst_pad_get_current_caps(pad);
    GstVideoInfo info;
    const bool known = caps && gst_video_info_from_caps(&info, caps) && GST_VIDEO_INFO_IS_YUV(&info);
    if (caps)
        gst_caps_unref(caps);
    GstVideoFrame frame;
    if (!known || !gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ))
        return grey;
    grey.width = GST_VIDEO_FRAME_WIDTH(&frame);
    grey.height = GST_VIDEO_FRAME_HEIGHT(&frame);
    grey.levels.resize(static_cast<std::size_t>(grey.width) * grey.height);
    const auto* luma = static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_COMP_DATA(&frame, 0));
    const int stride = GST_VIDEO_FRAME_COMP_STRIDE(&frame, 0);
    // Rows are copied one at a time because a plane's stride may be wider than the picture: with
    // width 100 and stride 104, the 4 padding bytes of each row are skipped.
    for (int y = 0; y < grey.height; ++y)
        std::copy(luma + static_cast<std::ptrdiff_t>(y) * stride, luma + static_cast<std::ptrdiff_t>(y) * stride + grey.width,
                  grey.levels.begin() + static_cast<std::ptrdiff_t>(y) * grey.width);
    gst_video_frame_unmap(&frame);
    return grey;
}

bool Differ(const GreyPicture& a, const GreyPicture& b)
{
    // A change of size, or an empty picture, always counts as different. So the first picture
    // (compared with an empty last) counts, and so does every picture that GreyOf could not read.
    if (a.width != b.width || a.height != b.height || a.IsEmpty())
        return true;
    double sum = 0;
    for (std::size_t i = 0; i < a.levels.size(); ++i)
        sum += std::abs(static_cast<int>(a.levels[i]) - static_cast<int>(b.levels[i]));
    // The mean absolute difference per pixel: for 640 x 480 = 307200 levels, a total of 614400
    // gives exactly 2.0, which counts as distinct.
    return sum / static_cast<double>(a.levels.size()) >= kDistinctMeanLevels;
}

GstPadProbeReturn CountPicture(GstPad* pad, GstPadProbeInfo* info, gpointer data)
{
    auto* counts = static_cast<DecodeCounts*>(data);
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    // Every buffer counts as a frame, even one without a time stamp, which then leaves firstPts
    // and lastPts alone.
    ++counts->frames;
    if (buffer && GST_BUFFER_PTS_IS_VALID(buffer)) {
        counts->lastPts = GST_BUFFER_PTS(buffer);
        std::uint64_t none = GST_CLOCK_TIME_NONE;
        counts->firstPts.compare_exchange_strong(none, GST_BUFFER_PTS(buffer));
    }
    if (buffer) {
        GreyPicture grey = GreyOf(pad, buffer);
        if (Differ(grey, counts->last))
            ++counts->distinct;
        if (counts->first.IsEmpty())
            counts->first = grey;
        counts->last = std::move(grey);
    }
    return GST_PAD_PROBE_OK;
}

// Only buffers with both a time stamp and a duration are counted. soundNs adds up durations, so a
// gap between buffers is left out of it but still lies within soundStart to soundEnd.
GstPadProbeReturn CountSound(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    auto* counts = static_cast<DecodeCounts*>(data);
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (!buffer || !GST_BUFFER_PTS_IS_VALID(buffer) || !GST_BUFFER_DURATION_IS_VALID(buffer))
        return GST_PAD_PROBE_OK;
    counts->soundNs += GST_BUFFER_DURATION(buffer);
    std::uint64_t none = GST_CLOCK_TIME_NONE;
    counts->soundStart.compare_exchange_strong(none, GST_BUFFER_PTS(buffer));
    counts->soundEnd = GST_BUFFER_PTS(buffer) + GST_BUFFER_DURATION(buffer);
    return GST_PAD_PROBE_OK;
}

// Points into DecodeToEnd's own stack. This works because the pipeline is stopped before that
// function returns, so no pad-added signal or probe can run after that.
struct DecodeContext {
    GstElement* pipeline;
    DecodeCounts* counts;
};

// Each decoded stream ends in a fake sink of its own; pictures and sound are
// counted.
void OnDecodedPad(GstElement*, GstPad* pad, gpointer data)
{
    auto* context = static_cast<DecodeContext*>(data);
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    // Without sync the sink never waits on the clock, so the file decodes as fast as the machine
    // allows.
    g_object_set(sink, "sync", FALSE, nullptr);
    gst_bin_add(GST_BIN(context->pipeline), sink);
    // The sink is added to a pipeline that is already running, so it must be brought up to the
    // pipeline's state or it would block the stream.
    gst_element_sync_state_with_parent(sink);
    GstPad* sinkPad = gst_element_get_static_pad(sink, "sink");
    gst_pad_link(pad, sinkPad);
    GstCaps* caps = gst_pad_get_current_caps(pad);
    // At pad-added the pad may not have negotiated caps yet, so the caps it could take are queried
    // instead.
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    // Without caps the name is empty and matches neither prefix; such a stream, like any that is
    // neither video nor sound, still drains into its sink but is not counted.
    const gchar* name = caps && gst_caps_get_size(caps) > 0 ? gst_structure_get_name(gst_caps_get_structure(caps, 0)) : "";
    if (g_str_has_prefix(name, "video/"))
        gst_pad_add_probe(sinkPad, GST_PAD_PROBE_TYPE_BUFFER, &CountPicture, context->counts, nullptr);
    else if (g_str_has_prefix(name, "audio/"))
        gst_pad_add_probe(sinkPad, GST_PAD_PROBE_TYPE_BUFFER, &CountSound, context->counts, nullptr);
    if (caps)
        gst_caps_unref(caps);
    gst_object_unref(sinkPad);
}

} // namespace

double GreyPicture::MeanLevel() const
{
    // No levels gives -1, which is outside the 0 to 255 range of a real mean.
    if (levels.empty())
        return -1;
    double sum = 0;
    for (const std::uint8_t level : levels)
        sum += level;
    return sum / static_cast<double>(levels.size());
}

MediaFacts DiscoverMedia(const std::string& path)
{
    MediaFacts facts;
    GError* error = nullptr;
    // Each discovery may take up to 30 seconds before the discoverer gives up.
    GstDiscoverer* discoverer = gst_discoverer_new(30 * GST_SECOND, &error);
    if (!discoverer) {
        facts.error = error ? error->message : "no discoverer";
        g_clear_error(&error);
        return facts;
    }
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, FileUri(path).c_str(), &error);
    // An error message is kept even if the result turns out to be OK. Otherwise a failed result
    // with no message gets the generic text below.
    if (error) {
        facts.error = error->message;
        g_clear_error(&error);
    }
    if (info && gst_discoverer_info_get_result(info) == GST_DISCOVERER_OK) {
        facts.read = true;
        // Duration is in nanoseconds: 5000000000 becomes 5.0 seconds.
        facts.seconds = static_cast<double>(gst_discoverer_info_get_duration(info)) / GST_SECOND;
        GList* videos = gst_discoverer_info_get_video_streams(info);
        // Only the first video stream is read; any further ones are ignored.
        if (videos) {
            auto* video = GST_DISCOVERER_VIDEO_INFO(videos->data);
            facts.hasVideo = true;
            facts.width = static_cast<int>(gst_discoverer_video_info_get_width(video));
            facts.height = static_cast<int>(gst_discoverer_video_info_get_height(video));
            facts.fpsNumerator = static_cast<int>(gst_discoverer_video_info_get_framerate_num(video));
            facts.fpsDenominator = static_cast<int>(gst_discoverer_video_info_get_framerate_denom(video));
        }
        gst_discoverer_stream_info_list_free(videos);
        GList* sounds = gst_discoverer_info_get_audio_streams(info);
        facts.hasSound = sounds != nullptr;
        gst_discoverer_stream_info_list_free(sounds);
    } else if (facts.error.empty()) {
        facts.error = "not a readable media file";
    }
    if (info)
        gst_discoverer_info_unref(info);
    g_object_unref(discoverer);
    return facts;
}

DecodeOutcome DecodeToEnd(const std::string& path, int timeoutMs)
{
    DecodeOutcome outcome;
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* source = gst_element_factory_make("filesrc", nullptr);
    GstElement* decoder = gst_element_factory_make("decodebin", nullptr);
    if (!pipeline || !source || !decoder) {
        outcome.error = "no decoder";
        return outcome;
    }
    g_object_set(source, "location", path.c_str(), nullptr);
    gst_bin_add_many(GST_BIN(pipeline), source, decoder, nullptr);
    gst_element_link(source, decoder);
    DecodeCounts counts;
    DecodeContext context{pipeline, &counts};
    g_signal_connect(decoder, "pad-added", G_CALLBACK(&OnDecodedPad), &context);

    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Blocks this thread for at most timeoutMs (60000 gives 60 seconds), and wakes only for end of
    // stream or an error. Other messages stay on the bus.
    GstMessage* message = gst_bus_timed_pop_filtered(bus, static_cast<GstClockTime>(timeoutMs) * GST_MSECOND,
                                                     static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    if (!message) {
        outcome.error = "decoding did not end in time";
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        outcome.error = error ? error->message : "decoding error";
        g_clear_error(&error);
    } else {
        outcome.reachedEnd = true;
    }
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    // Going to NULL stops the streaming threads before the pipeline is freed, so the probes are
    // done writing when counts is read below.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    outcome.videoFrames = counts.frames;
    outcome.distinctPictures = counts.distinct;
    outcome.firstPicture = std::move(counts.first);
    outcome.lastPicture = std::move(counts.last);
    outcome.lastFrameSeconds = static_cast<double>(counts.lastPts.load()) / GST_SECOND;
    // Without any stamped picture, firstFrameSeconds keeps its -1 and lastFrameSeconds is 0.
    if (counts.firstPts.load() != GST_CLOCK_TIME_NONE)
        outcome.firstFrameSeconds = static_cast<double>(counts.firstPts.load()) / GST_SECOND;
    outcome.soundSeconds = static_cast<double>(counts.soundNs.load()) / GST_SECOND;
    if (counts.soundStart.load() != GST_CLOCK_TIME_NONE)
        outcome.soundStartSeconds = static_cast<double>(counts.soundStart.load()) / GST_SECOND;
    outcome.soundEndSeconds = static_cast<double>(counts.soundEnd.load()) / GST_SECOND;
    return outcome;
}

void ExpectPlayableRecording(const std::string& path, bool sound, double leastSeconds)
{
    using namespace RecordingConst;
    const MediaFacts facts = DiscoverMedia(path);
    // ASSERT returns from this function, so an unreadable file skips the decoding pass.
    ASSERT_TRUE(facts.read) << path << ": " << facts.error;
    EXPECT_TRUE(facts.hasVideo);
    EXPECT_EQ(facts.hasSound, sound);
    EXPECT_EQ(facts.width, kWidth);
    EXPECT_EQ(facts.height, kHeight);
    EXPECT_EQ(facts.fpsNumerator, kFramesPerSecond);
    EXPECT_EQ(facts.fpsDenominator, 1);
    EXPECT_GE(facts.seconds, leastSeconds);
    const DecodeOutcome decoded = DecodeToEnd(path);
    EXPECT_TRUE(decoded.reachedEnd) << decoded.error;
    // Time stamps mark the start of each picture, so one frame length is added. At 25 fps, stamps
    // from 0 to 9.96 give a span of 10.0 s and 250 expected frames, with 250 * 0.02 + 1 = 6 frames
    // of tolerance.
    const double span = decoded.lastFrameSeconds - decoded.firstFrameSeconds + 1.0 / kFramesPerSecond;
    const double expected = span * kFramesPerSecond;
    EXPECT_NEAR(decoded.videoFrames, expected, expected * 0.02 + 1.0);
    EXPECT_NEAR(span, facts.seconds, 0.25);
}

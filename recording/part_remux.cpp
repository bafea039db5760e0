/*
 * RemuxWebm builds a filesrc, matroskademux, webmmux and filesink pipeline, and OnStream links
 * each demuxed stream into the muxer as it appears. A probe counts the video buffers on their way
 * to the muxer. The bus is then awaited for the end or an error while the cancel flag is polled,
 * and what happened becomes a RemuxOutcome. FirstPictureOfRecording decodes through a pipeline of
 * its own and copies one BGR frame into a CPicture, turning its rows over.
 */
#include "recording/part_remux.h"

#include "recording/recording_constants.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <cstring>
#include <unistd.h>

using namespace RecordingConst;

namespace {

// The file sink's name: RemuxWebm compares an error's source with it to tell a failure writing
// target from a failure reading source.
constexpr const char* kTargetName = "target";

// Shared with the demuxer's pad-added callback, which runs on a streaming thread, so the picture
// count is atomic. It lives on RemuxWebm's stack, and RemuxWebm sets the pipeline to the null
// state before it returns.
struct RemuxChain {
    GstElement* pipeline = nullptr;
    GstElement* mux = nullptr;
    std::atomic<int> pictures{0};
};

// Counts each buffer leaving a video queue toward the muxer; returning OK lets the buffer pass
// unchanged.
GstPadProbeReturn CountPicture(GstPad*, GstPadProbeInfo*, gpointer data)
{
    ++static_cast<RemuxChain*>(data)->pictures;
    return GST_PAD_PROBE_OK;
}

// Each stream the demuxer finds goes through a queue of its own into the
// muxer's pad for its kind (the two streams come interleaved from the file,
// and the muxer takes from both in turn).
void OnStream(GstElement*, GstPad* pad, gpointer data)
{
    auto* chain = static_cast<RemuxChain*>(data);
    // The current caps are asked for first, and a pad with none yet is queried for what it can
    // give. With no caps the kind is empty and the stream is skipped.
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const gchar* kind = caps && gst_caps_get_size(caps) > 0 ? gst_structure_get_name(gst_caps_get_structure(caps, 0)) : "";
    const bool video = g_str_has_prefix(kind, "video/");
    const bool sound = g_str_has_prefix(kind, "audio/");
    if (caps)
        gst_caps_unref(caps);
    if (!video && !sound)
        return; // nothing else is ever recorded
    GstElement* queue = gst_element_factory_make("queue", nullptr);
    GstPad* muxPad = gst_element_request_pad_simple(chain->mux, video ? "video_%u" : "audio_%u");
    // A missing queue or muxer pad leaves this stream out; the floating queue is sunk before its
    // unref so that it is freed.
    if (!queue || !muxPad) {
        if (queue)
            gst_object_unref(gst_object_ref_sink(queue));
        if (muxPad)
            gst_object_unref(muxPad);
        return;
    }
    gst_bin_add(GST_BIN(chain->pipeline), queue);
    GstPad* queueIn = gst_element_get_static_pad(queue, "sink");
    GstPad* queueOut = gst_element_get_static_pad(queue, "src");
    gst_pad_link(queueOut, muxPad);
    if (video)
        gst_pad_add_probe(queueOut, GST_PAD_PROBE_TYPE_BUFFER, &CountPicture, chain, nullptr);
    // The queue is brought to the running pipeline's state before the demuxer pad is linked to it,
    // so data never reaches an element that is still stopped.
    gst_element_sync_state_with_parent(queue);
    gst_pad_link(pad, queueIn);
    gst_object_unref(queueIn);
    gst_object_unref(queueOut);
    gst_object_unref(muxPad);
}

std::string ErrorText(GstMessage* message)
{
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    std::string text = error && error->message ? error->message : "stream error";
    g_clear_error(&error);
    return text;
}

} // namespace

RemuxOutcome RemuxWebm(const std::string& source, const std::string& target, const std::atomic<bool>& cancel)
{
    RemuxOutcome outcome;
    RemuxChain chain;
    chain.pipeline = gst_pipeline_new(nullptr);
    GstElement* reader = gst_element_factory_make("filesrc", nullptr);
    GstElement* demux = gst_element_factory_make("matroskademux", nullptr);
    chain.mux = gst_element_factory_make("webmmux", nullptr);
    GstElement* writer = gst_element_factory_make("filesink", kTargetName);
    if (!reader || !demux || !chain.mux || !writer) {
        for (GstElement* element : {reader, demux, chain.mux, writer})
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        gst_object_unref(chain.pipeline);
        outcome.result = RemuxOutcome::Result::NotWritten;
        outcome.reason = "GStreamer's Matroska elements are missing";
        return outcome;
    }
    g_object_set(reader, "location", source.c_str(), nullptr);
    g_object_set(writer, "location", target.c_str(), nullptr);
    gst_bin_add_many(GST_BIN(chain.pipeline), reader, demux, chain.mux, writer, nullptr);
    gst_element_link(reader, demux);
    gst_element_link(chain.mux, writer);
    g_signal_connect(demux, "pad-added", G_CALLBACK(&OnStream), &chain);

    GstBus* bus = gst_element_get_bus(chain.pipeline);
    if (gst_element_set_state(chain.pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        outcome.result = RemuxOutcome::Result::NotWritten;
        outcome.reason = "the chain could not start";
    } else {
        for (;;) {
            GstMessage* message = gst_bus_timed_pop_filtered(
                bus, kRemuxPollNs, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
            // Cancel is checked after each wait of at most kRemuxPollNs, even when a message
            // arrived, so cancelling wins over a result that came at the same moment.
            if (cancel.load()) {
                outcome.result = RemuxOutcome::Result::Cancelled;
                if (message)
                    gst_message_unref(message);
                break;
            }
            if (!message)
                continue;
            if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
                // An end with no video frame counted, such as a part holding only sound, is
                // Unreadable.
                outcome.result = chain.pictures > 0 ? RemuxOutcome::Result::Written : RemuxOutcome::Result::Unreadable;
                if (chain.pictures == 0)
                    outcome.reason = "no picture in it";
            } else {
                // The writing's own failures (a full disk, a folder that
                // cannot be written) say nothing about what the file holds.
                const bool writing = std::strcmp(GST_MESSAGE_SRC_NAME(message), kTargetName) == 0;
                outcome.result = writing ? RemuxOutcome::Result::NotWritten : RemuxOutcome::Result::Unreadable;
                outcome.reason = ErrorText(message);
            }
            gst_message_unref(message);
            break;
        }
    }
    // The pipeline is stopped before its last reference goes, which closes target, so the unlink
    // below removes a file nothing is still writing.
    gst_element_set_state(chain.pipeline, GST_STATE_NULL);
    gst_object_unref(bus);
    gst_object_unref(chain.pipeline);
    outcome.pictures = chain.pictures;
    if (outcome.result != RemuxOutcome::Result::Written)
        unlink(target.c_str());
    return outcome;
}

CPicture FirstPictureOfRecording(const std::string& path)
{
    CPicture picture;
    GstElement* pipeline = gst_parse_launch("filesrc name=source ! matroskademux ! vp8dec ! videoconvert"
                                            " ! video/x-raw,format=BGR ! appsink name=pictures sync=false",
                                            nullptr);
    if (!pipeline)
        return picture;
    GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline), "source");
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "pictures");
    g_object_set(source, "location", path.c_str(), nullptr);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    // Waits at most kFirstPictureWaitNs for one decoded frame; a file that decodes nothing in that
    // time gives an empty picture.
    if (GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), kFirstPictureWaitNs)) {
        GstVideoInfo info;
        GstVideoFrame frame;
        if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) &&
            gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
            const int width = GST_VIDEO_FRAME_WIDTH(&frame);
            const int height = GST_VIDEO_FRAME_HEIGHT(&frame);
            picture = CPicture::MakeBgr(width, height);
            const auto* top = static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
            const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
            // Frame rows run top down and CPicture's run bottom up: with a height of 480, frame
            // row 0 goes to picture row 479. Only width times 3 bytes are copied per row, because
            // the frame's stride may include padding. An empty picture from MakeBgr copies
            // nothing.
            for (int row = 0; !picture.IsEmpty() && row < height; ++row)
                std::memcpy(picture.Row(height - 1 - row), top + static_cast<std::ptrdiff_t>(stride) * row,
                            static_cast<std::size_t>(width) * 3);
            gst_video_frame_unmap(&frame);
        }
        gst_sample_unref(sample);
    }
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(source);
    gst_object_unref(sink);
    gst_object_unref(pipeline);
    return picture;
}

/* A microphone on a PipeWire session, for tests: a live tone played into a
 * PipeWire node that offers itself as a sound source (media.class
 * Audio/Source), as a real microphone's node does, until the program is asked
 * to end (SIGTERM or SIGINT). Run by pipewire_session.cpp in the session's
 * environment: a process of its own, so that ending it takes the node away
 * as unplugging a microphone does.
 *
 *   morfello_fake_pipewire_microphone NODE-NAME DESCRIPTION
 */
#include <glib-unix.h>
#include <gst/gst.h>

#include <stdio.h>

static gboolean quit(gpointer loop)
{
    g_main_loop_quit(loop);
    return G_SOURCE_REMOVE;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s NODE-NAME DESCRIPTION\n", argv[0]);
        return 2;
    }
    gst_init(NULL, NULL);
    GstElement* pipeline = gst_pipeline_new("microphone");
    GstElement* tone = gst_element_factory_make("audiotestsrc", NULL);
    GstElement* sink = gst_element_factory_make("pipewiresink", NULL);
    if (!tone || !sink) {
        fprintf(stderr, "no %s element\n", tone ? "pipewiresink" : "audiotestsrc");
        return 1;
    }
    /* Its sound is ready whenever the daemon's graph asks, as a sound card's
     * is: the graph's clock alone sets the pace (the sink blocks while its
     * buffers are full), not this process's turn on a busy machine. */
    g_object_set(tone, "is-live", FALSE, "freq", 440.0, NULL);
    g_object_set(sink, "sync", FALSE, NULL);
    GstStructure* properties = gst_structure_new("props", "media.class", G_TYPE_STRING, "Audio/Source", "node.name",
                                                 G_TYPE_STRING, argv[1], "node.description", G_TYPE_STRING, argv[2],
                                                 NULL);
    g_object_set(sink, "stream-properties", properties, "client-name", argv[1], NULL);
    gst_structure_free(properties);
    gst_bin_add_many(GST_BIN(pipeline), tone, sink, NULL);
    if (!gst_element_link(tone, sink) ||
        gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        fprintf(stderr, "the microphone would not play\n");
        return 1;
    }
    /* The session waits for this line before it looks for the node. */
    fprintf(stderr, "playing as %s\n", argv[1]);
    GMainLoop* loop = g_main_loop_new(NULL, FALSE);
    g_unix_signal_add(SIGTERM, quit, loop);
    g_unix_signal_add(SIGINT, quit, loop);
    g_main_loop_run(loop);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    g_main_loop_unref(loop);
    return 0;
}

/* The fake cameras' source element: a bin around the picture source that can
 * refuse to open or to play as a busy camera does, and that goes silent with
 * a "device gone" error once its camera is unplugged. Every element alive is
 * counted, so tests can see that a stopped chain was released whole. */
#include "fake_camera_element.h"

#include <gmodule.h>
#include <pthread.h>

#define FAKE_TYPE_CAMERA_BIN (fake_camera_bin_get_type())
G_DECLARE_FINAL_TYPE(FakeCameraBin, fake_camera_bin, FAKE, CAMERA_BIN, GstBin)

struct _FakeCameraBin {
    GstBin parent;
    FakeCameraFaults faults;
    gchar* key;         /* the text of the camera it was made from */
    gint gone;          /* atomic: the device was unplugged */
    gint gone_reported; /* atomic: the error was posted */
    gint failing;       /* atomic: the test asked the stream to fail */
    gint fail_reported; /* atomic: that error was posted */
    gint frames;        /* frames sent (streaming thread only) */
    gint ready;         /* atomic: faults and key are set (read first by the streaming thread) */
};

G_DEFINE_TYPE(FakeCameraBin, fake_camera_bin, GST_TYPE_BIN)

/* Every camera element alive, under its lock (a POSIX mutex, so that thread
 * checkers see it). */
static pthread_mutex_t g_bins_lock = PTHREAD_MUTEX_INITIALIZER;
static GList* g_live_bins = NULL;

/* Atomic: pictures all camera elements have sent into their chains. */
static gint g_frames_sent = 0;

static GstStateChangeReturn fake_camera_bin_change_state(GstElement* element, GstStateChange transition)
{
    FakeCameraBin* self = FAKE_CAMERA_BIN(element);
    if (transition == GST_STATE_CHANGE_NULL_TO_READY && self->faults.fail_open) {
        GST_ELEMENT_ERROR(element, RESOURCE, BUSY, ("Fake camera is busy"), (NULL));
        return GST_STATE_CHANGE_FAILURE;
    }
    if (transition == GST_STATE_CHANGE_PAUSED_TO_PLAYING && self->faults.fail_play) {
        GST_ELEMENT_ERROR(element, RESOURCE, BUSY, ("Fake camera is busy streaming elsewhere"), (NULL));
        return GST_STATE_CHANGE_FAILURE;
    }
    return GST_ELEMENT_CLASS(fake_camera_bin_parent_class)->change_state(element, transition);
}

/* On the streaming thread: an unplugged camera reports it once and sends
 * nothing more; one that refuses its format stops as a source's streaming
 * thread does when the format cannot be agreed. */
static GstPadProbeReturn fake_camera_bin_probe(GstPad* pad, GstPadProbeInfo* info, gpointer user_data)
{
    (void)pad;
    (void)info;
    FakeCameraBin* self = FAKE_CAMERA_BIN(user_data);
    /* The element was made on another thread: this read orders its set-up
     * before what follows. */
    if (!g_atomic_int_get(&self->ready))
        return GST_PAD_PROBE_OK;
    if (self->faults.silent)
        return GST_PAD_PROBE_DROP;
    if (self->faults.refuse_after > 0 && ++self->frames > self->faults.refuse_after) {
        if (self->frames == self->faults.refuse_after + 1)
            GST_ELEMENT_ERROR(self, STREAM, FAILED, ("Internal data stream error."),
                              ("streaming stopped, reason not-negotiated (-4)"));
        return GST_PAD_PROBE_DROP;
    }
    if (g_atomic_int_get(&self->failing)) {
        if (g_atomic_int_compare_and_exchange(&self->fail_reported, 0, 1))
            GST_ELEMENT_ERROR(self, CORE, FAILED, ("Fake camera stream failed"), ("failed on request"));
        return GST_PAD_PROBE_DROP;
    }
    if (!g_atomic_int_get(&self->gone)) {
        g_atomic_int_inc(&g_frames_sent);
        return GST_PAD_PROBE_OK;
    }
    if (g_atomic_int_compare_and_exchange(&self->gone_reported, 0, 1))
        GST_ELEMENT_ERROR(self, RESOURCE, NOT_FOUND, ("Fake camera has been unplugged"), ("device gone"));
    return GST_PAD_PROBE_DROP;
}

static void fake_camera_bin_finalize(GObject* object)
{
    FakeCameraBin* self = FAKE_CAMERA_BIN(object);
    pthread_mutex_lock(&g_bins_lock);
    g_live_bins = g_list_remove(g_live_bins, self);
    pthread_mutex_unlock(&g_bins_lock);
    g_free(self->key);
    G_OBJECT_CLASS(fake_camera_bin_parent_class)->finalize(object);
}

static void fake_camera_bin_class_init(FakeCameraBinClass* klass)
{
    GST_ELEMENT_CLASS(klass)->change_state = fake_camera_bin_change_state;
    G_OBJECT_CLASS(klass)->finalize = fake_camera_bin_finalize;
}

static void fake_camera_bin_init(FakeCameraBin* self)
{
    self->faults.fail_open = FALSE;
    self->faults.fail_play = FALSE;
    self->faults.silent = FALSE;
    self->faults.refuse_after = 0;
    self->frames = 0;
    self->key = NULL;
    self->gone = 0;
    self->gone_reported = 0;
    self->failing = 0;
    self->fail_reported = 0;
    self->ready = 0;
    pthread_mutex_lock(&g_bins_lock);
    g_live_bins = g_list_prepend(g_live_bins, self);
    pthread_mutex_unlock(&g_bins_lock);
}

GstElement* fake_camera_element_new(const gchar* name, const gchar* description, const gchar* key,
                                    const FakeCameraFaults* faults)
{
    GError* error = NULL;
    GstElement* inner = gst_parse_bin_from_description(description, TRUE, &error);
    if (!inner) {
        g_warning("fake camera: cannot build \"%s\": %s", description, error ? error->message : "?");
        g_clear_error(&error);
        return NULL;
    }
    FakeCameraBin* bin = g_object_new(FAKE_TYPE_CAMERA_BIN, "name", name, NULL);
    bin->faults = *faults;
    bin->key = g_strdup(key);
    g_atomic_int_set(&bin->ready, 1);
    gst_bin_add(GST_BIN(bin), inner);
    GstPad* inner_src = gst_element_get_static_pad(inner, "src");
    GstPad* ghost = gst_ghost_pad_new("src", inner_src);
    gst_pad_add_probe(ghost, GST_PAD_PROBE_TYPE_BUFFER, fake_camera_bin_probe, bin, NULL);
    gst_element_add_pad(GST_ELEMENT(bin), ghost);
    gst_object_unref(inner_src);
    return GST_ELEMENT(bin);
}

void fake_camera_elements_unplug(const gchar* key)
{
    pthread_mutex_lock(&g_bins_lock);
    for (GList* bin = g_live_bins; bin; bin = bin->next)
        if (g_strcmp0(FAKE_CAMERA_BIN(bin->data)->key, key) == 0)
            g_atomic_int_set(&FAKE_CAMERA_BIN(bin->data)->gone, 1);
    pthread_mutex_unlock(&g_bins_lock);
}

/* The frame rate (frames a second, rounded down) that a camera element alive
 * streams at, or 0 when none streams (called by the tests). */
G_MODULE_EXPORT int morfello_fake_cameras_streaming_rate(void)
{
    int rate = 0;
    pthread_mutex_lock(&g_bins_lock);
    for (GList* bin = g_live_bins; bin && rate == 0; bin = bin->next) {
        GstPad* pad = gst_element_get_static_pad(GST_ELEMENT(bin->data), "src");
        GstCaps* caps = pad ? gst_pad_get_current_caps(pad) : NULL;
        gint numerator = 0, denominator = 1;
        if (caps && gst_structure_get_fraction(gst_caps_get_structure(caps, 0), "framerate", &numerator, &denominator)
            && denominator > 0)
            rate = numerator / denominator;
        if (caps)
            gst_caps_unref(caps);
        if (pad)
            gst_object_unref(pad);
    }
    pthread_mutex_unlock(&g_bins_lock);
    return rate;
}

/* Every camera element alive fails as a camera that breaks down mid-stream:
 * its streaming thread posts one error (CORE/FAILED) and sends no more
 * frames, while the camera stays listed (called by the tests, at the moment
 * they choose). */
G_MODULE_EXPORT void morfello_fake_cameras_fail_streams(void)
{
    pthread_mutex_lock(&g_bins_lock);
    for (GList* bin = g_live_bins; bin; bin = bin->next)
        g_atomic_int_set(&FAKE_CAMERA_BIN(bin->data)->failing, 1);
    pthread_mutex_unlock(&g_bins_lock);
}

/* Pictures sent by every camera element so far (called by the tests). */
G_MODULE_EXPORT int morfello_fake_cameras_frames_sent(void)
{
    return g_atomic_int_get(&g_frames_sent);
}

/* Camera elements made and not yet finalized (called by the tests). */
G_MODULE_EXPORT int morfello_fake_cameras_alive(void)
{
    pthread_mutex_lock(&g_bins_lock);
    const int count = (int)g_list_length(g_live_bins);
    pthread_mutex_unlock(&g_bins_lock);
    return count;
}

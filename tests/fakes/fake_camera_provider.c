/* A GStreamer plugin with a device provider of fake cameras, so that the
 * camera code can be tested through the real device monitor and pipelines on
 * a machine without a camera. This half lists the cameras and plugs them in
 * and out; their source element is in fake_camera_element.c.
 *
 * The cameras are described by the environment variable MORFELLO_FAKE_CAMERAS,
 * read every time the provider is probed: cameras separated by ';', each a list
 * of key=value fields separated by ',':
 *   name=...          display name (required)
 *   path=...          device node reported as the device path (default
 *                     /dev/fake-videoNN, NN = the camera's place in the variable)
 *   pathkey=...       property that carries the path (default device.path)
 *   formats=...       space-separated SUBTYPE@WIDTHxHEIGHT, SUBTYPE a raw
 *                     GStreamer format (YUY2, I420, UYVY, RGB, BGR...) or MJPG;
 *                     a camera is either raw or MJPG (default YUY2@320x240 YUY2@640x480)
 *   color=RRGGBB      the solid colour it shows (default ffffff)
 *   pattern=...       a videotestsrc pattern instead of the solid colour
 *   picture=FILE      a PNG picture it shows instead
 *   fps=N [M ...]     frame rates it offers, space-separated (default 30); the
 *                     first one is what a caps query without a choice gets
 *   fail=create       creating its element fails (the device vanished)
 *   fail=open         its element fails to open (NULL to READY), like a busy camera
 *   fail=play         its element opens but fails going to PLAYING with a "busy"
 *                     error, like a camera another program started streaming from
 *   fail=silent       its element starts but never sends a frame, nor an error
 *   error-after=N     the stream posts an error after N frames (unplugged mid-stream)
 *   refuse-after=N    after N frames the stream stops for want of a format
 *                     ("not-negotiated"), as a camera refusing its format once streaming
 *   eos-after=N       the stream ends after N frames (a camera that just stops)
 *   balance=1         the picture passes a videobalance element, so the camera
 *                     offers GStreamer's colour balance (brightness, contrast,
 *                     hue, saturation) like a camera without V4L2 controls
 *
 * Hot-plugging: while a device monitor runs, the provider is started and
 * morfello_fake_cameras_update() (called by the tests after changing the
 * variable) compares the variable with the listed cameras: a camera whose text
 * is gone is removed from the monitor, and every element made from it posts a
 * "device gone" error (RESOURCE/NOT_FOUND) from its streaming thread and sends
 * no more frames; a new text is added. A camera keeps its identity while its
 * text stays the same (give hot-plugged cameras a path of their own: the
 * default path counts places in the variable).
 *
 * morfello_fake_cameras_alive() (fake_camera_element.c) counts the camera
 * elements not yet finalized, so tests can see that a stopped chain was
 * released whole; morfello_fake_cameras_frames_sent() counts the pictures
 * they sent, so tests can see how many of them the chain let through.
 */
#include "fake_camera_element.h"

#include <gmodule.h>
#include <gst/gst.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define PACKAGE "morfello-tests"
#define FAKE_CAMERAS_VARIABLE "MORFELLO_FAKE_CAMERAS"

/* ---- The device ---- */

#define FAKE_TYPE_CAMERA_DEVICE (fake_camera_device_get_type())
G_DECLARE_FINAL_TYPE(FakeCameraDevice, fake_camera_device, FAKE, CAMERA_DEVICE, GstDevice)

struct _FakeCameraDevice {
    GstDevice parent;
    gchar* description; /* gst-launch description of the source bin */
    gchar* key;         /* the camera's text in the variable */
    gboolean fail_create;
    FakeCameraFaults faults; /* of the elements it makes */
};

G_DEFINE_TYPE(FakeCameraDevice, fake_camera_device, GST_TYPE_DEVICE)

static GstElement* fake_camera_device_create_element(GstDevice* device, const gchar* name)
{
    FakeCameraDevice* self = FAKE_CAMERA_DEVICE(device);
    if (self->fail_create)
        return NULL;
    return fake_camera_element_new(name, self->description, self->key, &self->faults);
}

static void fake_camera_device_finalize(GObject* object)
{
    g_free(FAKE_CAMERA_DEVICE(object)->description);
    g_free(FAKE_CAMERA_DEVICE(object)->key);
    G_OBJECT_CLASS(fake_camera_device_parent_class)->finalize(object);
}

static void fake_camera_device_class_init(FakeCameraDeviceClass* klass)
{
    GST_DEVICE_CLASS(klass)->create_element = fake_camera_device_create_element;
    G_OBJECT_CLASS(klass)->finalize = fake_camera_device_finalize;
}

static void fake_camera_device_init(FakeCameraDevice* self)
{
    self->description = NULL;
    self->key = NULL;
    self->fail_create = FALSE;
    self->faults = (FakeCameraFaults){FALSE, FALSE, FALSE, 0};
}

/* ---- Reading a camera's description ---- */

typedef struct {
    const gchar* name;
    gchar* path;
    const gchar* path_key;
    const gchar* formats;
    const gchar* color;
    const gchar* pattern;
    const gchar* picture;
    const gchar* fps; /* space-separated rates */
    gint error_after;
    gint eos_after;
    gboolean balance;
    gboolean fail_create;
    FakeCameraFaults faults;
} CameraFields;

/* The frame rates of "60 30": a fraction, or a list of them. FALSE when one is not a positive number. */
static gboolean parse_rates(const gchar* text, GValue* rates)
{
    gchar** tokens = g_strsplit(text, " ", -1);
    GValue list = G_VALUE_INIT;
    g_value_init(&list, GST_TYPE_LIST);
    gboolean ok = TRUE;
    for (gchar** token = tokens; *token; ++token) {
        if (**token == '\0')
            continue;
        const gint rate = atoi(*token);
        if (rate <= 0) {
            ok = FALSE;
            break;
        }
        GValue item = G_VALUE_INIT;
        g_value_init(&item, GST_TYPE_FRACTION);
        gst_value_set_fraction(&item, rate, 1);
        gst_value_list_append_and_take_value(&list, &item);
    }
    g_strfreev(tokens);
    const guint count = gst_value_list_get_size(&list);
    if (ok && count == 1) {
        g_value_init(rates, GST_TYPE_FRACTION);
        g_value_copy(gst_value_list_get_value(&list, 0), rates);
    } else if (ok && count > 1) {
        g_value_init(rates, GST_TYPE_LIST);
        g_value_copy(&list, rates);
    }
    g_value_unset(&list);
    return ok && count > 0;
}

static GstStructure* format_structure(const gchar* media, const gchar* subtype, gint width, gint height,
                                      const GValue* rates)
{
    GstStructure* structure = gst_structure_new(media, "width", G_TYPE_INT, width, "height", G_TYPE_INT, height,
                                                NULL);
    if (subtype)
        gst_structure_set(structure, "format", G_TYPE_STRING, subtype, NULL);
    gst_structure_set_value(structure, "framerate", rates);
    return structure;
}

/* Adds one structure per format to raw_caps (as sent by the source) and, for
 * MJPG, to jpeg_caps. Returns FALSE for a malformed or mixed format list. */
static gboolean parse_formats(const gchar* text, const GValue* rates, GstCaps* raw_caps, GstCaps* jpeg_caps,
                              gboolean* mjpeg)
{
    gchar** tokens = g_strsplit(text, " ", -1);
    gboolean ok = TRUE;
    gint raw_count = 0, jpeg_count = 0;
    for (gchar** token = tokens; *token && ok; ++token) {
        if (**token == '\0')
            continue;
        gchar subtype[32];
        gint width = 0, height = 0;
        if (sscanf(*token, "%31[^@]@%dx%d", subtype, &width, &height) != 3 || width <= 0 || height <= 0) {
            ok = FALSE;
            break;
        }
        if (strcmp(subtype, "MJPG") == 0) {
            gst_caps_append_structure(raw_caps, format_structure("video/x-raw", "I420", width, height, rates));
            gst_caps_append_structure(jpeg_caps, format_structure("image/jpeg", NULL, width, height, rates));
            ++jpeg_count;
        } else {
            gst_caps_append_structure(raw_caps, format_structure("video/x-raw", subtype, width, height, rates));
            ++raw_count;
        }
    }
    g_strfreev(tokens);
    *mjpeg = jpeg_count > 0;
    return ok && (raw_count == 0 || jpeg_count == 0) && raw_count + jpeg_count > 0;
}

static GstDevice* make_device(const CameraFields* fields, const gchar* key)
{
    GValue rates = G_VALUE_INIT;
    if (!parse_rates(fields->fps, &rates)) {
        g_warning("fake camera \"%s\": bad frame rates \"%s\"", fields->name, fields->fps);
        return NULL;
    }
    GstCaps* raw_caps = gst_caps_new_empty();
    GstCaps* jpeg_caps = gst_caps_new_empty();
    gboolean mjpeg = FALSE;
    const gboolean formats_ok = parse_formats(fields->formats, &rates, raw_caps, jpeg_caps, &mjpeg);
    g_value_unset(&rates);
    if (!formats_ok) {
        g_warning("fake camera \"%s\": bad formats \"%s\"", fields->name, fields->formats);
        gst_caps_unref(raw_caps);
        gst_caps_unref(jpeg_caps);
        return NULL;
    }

    GString* description = g_string_new(NULL);
    if (fields->picture) {
        g_string_append_printf(description,
            "filesrc location=\"%s\" ! pngdec ! imagefreeze is-live=true ! videoconvert ! videoscale",
            fields->picture);
    } else if (fields->pattern) {
        g_string_append_printf(description, "videotestsrc is-live=true pattern=%s", fields->pattern);
    } else {
        g_string_append_printf(description,
            "videotestsrc is-live=true pattern=solid-color foreground-color=0xff%s", fields->color);
    }
    if (fields->balance)
        g_string_append(description, " ! videobalance");
    if (fields->error_after > 0)
        g_string_append_printf(description, " ! identity error-after=%d", fields->error_after);
    if (fields->eos_after > 0)
        g_string_append_printf(description, " ! identity eos-after=%d", fields->eos_after);
    gchar* raw_text = gst_caps_to_string(raw_caps);
    g_string_append_printf(description, " ! capsfilter caps=\"%s\"", raw_text);
    g_free(raw_text);
    if (mjpeg) {
        gchar* jpeg_text = gst_caps_to_string(jpeg_caps);
        g_string_append_printf(description, " ! jpegenc ! capsfilter caps=\"%s\"", jpeg_text);
        g_free(jpeg_text);
    }

    GstStructure* properties = gst_structure_new("fake-camera-properties", fields->path_key, G_TYPE_STRING,
                                                 fields->path, NULL);
    FakeCameraDevice* device = g_object_new(FAKE_TYPE_CAMERA_DEVICE, "display-name", fields->name, "caps",
                                            mjpeg ? jpeg_caps : raw_caps, "device-class", "Video/Source",
                                            "properties", properties, NULL);
    device->description = g_string_free(description, FALSE);
    device->key = g_strdup(key);
    device->fail_create = fields->fail_create;
    device->faults = fields->faults;
    gst_structure_free(properties);
    gst_caps_unref(raw_caps);
    gst_caps_unref(jpeg_caps);
    return GST_DEVICE(device);
}

static GstDevice* parse_camera(const gchar* text, gint index)
{
    CameraFields fields = {NULL, NULL, "device.path", "YUY2@320x240 YUY2@640x480", "ffffff", NULL, NULL, "30", 0, 0,
                           FALSE, FALSE, {FALSE, FALSE, FALSE, 0}};
    gchar* key = g_strdup(text);
    gchar** pairs = g_strsplit(text, ",", -1);
    for (gchar** pair = pairs; *pair; ++pair) {
        gchar* equals = strchr(*pair, '=');
        if (!equals)
            continue;
        *equals = '\0';
        const gchar* key = g_strstrip(*pair);
        const gchar* value = equals + 1;
        if (strcmp(key, "name") == 0)
            fields.name = value;
        else if (strcmp(key, "path") == 0)
            fields.path = g_strdup(value);
        else if (strcmp(key, "pathkey") == 0)
            fields.path_key = value;
        else if (strcmp(key, "formats") == 0)
            fields.formats = value;
        else if (strcmp(key, "color") == 0)
            fields.color = value;
        else if (strcmp(key, "pattern") == 0)
            fields.pattern = value;
        else if (strcmp(key, "picture") == 0)
            fields.picture = value;
        else if (strcmp(key, "fps") == 0)
            fields.fps = value;
        else if (strcmp(key, "error-after") == 0)
            fields.error_after = atoi(value);
        else if (strcmp(key, "refuse-after") == 0)
            fields.faults.refuse_after = atoi(value);
        else if (strcmp(key, "eos-after") == 0)
            fields.eos_after = atoi(value);
        else if (strcmp(key, "balance") == 0)
            fields.balance = atoi(value) != 0;
        else if (strcmp(key, "fail") == 0) {
            fields.fail_create = strcmp(value, "create") == 0;
            fields.faults.fail_open = strcmp(value, "open") == 0;
            fields.faults.fail_play = strcmp(value, "play") == 0;
            fields.faults.silent = strcmp(value, "silent") == 0;
        } else
            g_warning("fake camera: unknown field \"%s\"", key);
    }
    GstDevice* device = NULL;
    if (fields.name) {
        if (!fields.path)
            fields.path = g_strdup_printf("/dev/fake-video%02d", index);
        device = make_device(&fields, key);
    } else {
        g_warning("fake camera: \"%s\" needs a name", key);
    }
    g_free(fields.path);
    g_strfreev(pairs);
    g_free(key);
    return device;
}

/* ---- The provider ---- */

#define FAKE_TYPE_CAMERA_PROVIDER (fake_camera_provider_get_type())
G_DECLARE_FINAL_TYPE(FakeCameraProvider, fake_camera_provider, FAKE, CAMERA_PROVIDER, GstDeviceProvider)

struct _FakeCameraProvider {
    GstDeviceProvider parent;
};

G_DEFINE_TYPE(FakeCameraProvider, fake_camera_provider, GST_TYPE_DEVICE_PROVIDER)

/* The started providers, which hot-plugging updates. */
static GMutex g_providers_lock;
static GList* g_started_providers = NULL;

static GList* fake_camera_provider_probe(GstDeviceProvider* provider)
{
    (void)provider;
    const gchar* config = g_getenv(FAKE_CAMERAS_VARIABLE);
    if (!config)
        return NULL;
    GList* devices = NULL;
    gchar** cameras = g_strsplit(config, ";", -1);
    gint index = 0;
    for (gchar** camera = cameras; *camera; ++camera) {
        if (**camera == '\0')
            continue;
        GstDevice* device = parse_camera(*camera, index++);
        if (device)
            devices = g_list_append(devices, gst_object_ref_sink(device));
    }
    g_strfreev(cameras);
    return devices;
}

static gboolean fake_camera_provider_start(GstDeviceProvider* provider)
{
    GList* devices = fake_camera_provider_probe(provider);
    for (GList* item = devices; item; item = item->next)
        gst_device_provider_device_add(provider, GST_DEVICE(item->data));
    g_list_free_full(devices, gst_object_unref);
    g_mutex_lock(&g_providers_lock);
    g_started_providers = g_list_append(g_started_providers, provider);
    g_mutex_unlock(&g_providers_lock);
    return TRUE;
}

static void fake_camera_provider_stop(GstDeviceProvider* provider)
{
    g_mutex_lock(&g_providers_lock);
    g_started_providers = g_list_remove(g_started_providers, provider);
    g_mutex_unlock(&g_providers_lock);
}

static gboolean has_key(GList* devices, const gchar* key)
{
    for (GList* item = devices; item; item = item->next)
        if (g_strcmp0(FAKE_CAMERA_DEVICE(item->data)->key, key) == 0)
            return TRUE;
    return FALSE;
}

/* Unplugs the cameras whose text left the variable and plugs in the new ones,
 * on every started provider. Called by the tests on their own thread. */
G_MODULE_EXPORT void morfello_fake_cameras_update(void)
{
    g_mutex_lock(&g_providers_lock);
    GList* providers = g_list_copy_deep(g_started_providers, (GCopyFunc)(void (*)(void))gst_object_ref, NULL);
    g_mutex_unlock(&g_providers_lock);
    for (GList* p = providers; p; p = p->next) {
        GstDeviceProvider* provider = GST_DEVICE_PROVIDER(p->data);
        GList* wanted = fake_camera_provider_probe(provider);
        GList* listed = gst_device_provider_get_devices(provider);
        for (GList* item = listed; item; item = item->next) {
            FakeCameraDevice* device = FAKE_CAMERA_DEVICE(item->data);
            if (has_key(wanted, device->key))
                continue;
            fake_camera_elements_unplug(device->key);
            gst_device_provider_device_remove(provider, GST_DEVICE(device));
        }
        for (GList* item = wanted; item; item = item->next)
            if (!has_key(listed, FAKE_CAMERA_DEVICE(item->data)->key))
                gst_device_provider_device_add(provider, GST_DEVICE(item->data));
        g_list_free_full(listed, gst_object_unref);
        g_list_free_full(wanted, gst_object_unref);
    }
    g_list_free_full(providers, gst_object_unref);
}

static void fake_camera_provider_class_init(FakeCameraProviderClass* klass)
{
    GstDeviceProviderClass* provider_class = GST_DEVICE_PROVIDER_CLASS(klass);
    provider_class->probe = fake_camera_provider_probe;
    provider_class->start = fake_camera_provider_start;
    provider_class->stop = fake_camera_provider_stop;
    gst_device_provider_class_set_static_metadata(provider_class, "Morfello fake cameras", "Source/Video",
        "Lists the fake cameras described by " FAKE_CAMERAS_VARIABLE, "Morfello developers");
}

static void fake_camera_provider_init(FakeCameraProvider* self)
{
    (void)self;
}

static gboolean plugin_init(GstPlugin* plugin)
{
    return gst_device_provider_register(plugin, "morfellofakecameraprovider", GST_RANK_PRIMARY,
                                        FAKE_TYPE_CAMERA_PROVIDER);
}

/* The descriptor macro leaves GStreamer's reserved fields to zero-initialisation. */
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
GST_PLUGIN_DEFINE(GST_VERSION_MAJOR, GST_VERSION_MINOR, morfellofakecameras,
                  "Fake cameras for Morfello's tests", plugin_init, "1.0", "LGPL", "morfello-tests",
                  "https://invalid.example/morfello")

/* A GStreamer plugin with a device provider of fake microphones ("Audio/Source"
 * devices), so that recording with sound can be tested through the real device
 * monitor on a machine without a microphone or sound server.
 *
 * The microphones are described by the environment variable
 * MORFELLO_FAKE_MICROPHONES, read every time the provider is probed:
 * microphones separated by ';', each a list of key=value fields separated by ',':
 *   name=...      display name (required)
 *   default=1     marked as the desktop's default source
 *   freq=N        the tone it hears, in Hz (default 440)
 *   delivers=0    it opens but never delivers any sound (a microphone whose
 *                 server never starts it)
 * Each is an audiotestsrc playing its tone live, or for delivers=0 a live
 * app source that is never fed.
 */
#include <gst/gst.h>

#include <stdlib.h>
#include <string.h>

#define PACKAGE "morfello-tests"
#define FAKE_MICROPHONES_VARIABLE "MORFELLO_FAKE_MICROPHONES"

/* ---- The device ---- */

#define FAKE_TYPE_MICROPHONE_DEVICE (fake_microphone_device_get_type())
G_DECLARE_FINAL_TYPE(FakeMicrophoneDevice, fake_microphone_device, FAKE, MICROPHONE_DEVICE, GstDevice)

struct _FakeMicrophoneDevice {
    GstDevice parent;
    gint freq;
    gboolean delivers;
};

G_DEFINE_TYPE(FakeMicrophoneDevice, fake_microphone_device, GST_TYPE_DEVICE)

static GstElement* fake_microphone_device_create_element(GstDevice* device, const gchar* name)
{
    FakeMicrophoneDevice* microphone = FAKE_MICROPHONE_DEVICE(device);
    if (!microphone->delivers) {
        GstElement* silent = gst_element_factory_make("appsrc", name);
        if (silent)
            g_object_set(silent, "is-live", TRUE, "format", GST_FORMAT_TIME, NULL);
        return silent;
    }
    GstElement* source = gst_element_factory_make("audiotestsrc", name);
    if (source)
        g_object_set(source, "is-live", TRUE, "freq", (gdouble)microphone->freq, NULL);
    return source;
}

static void fake_microphone_device_class_init(FakeMicrophoneDeviceClass* klass)
{
    GST_DEVICE_CLASS(klass)->create_element = fake_microphone_device_create_element;
}

static void fake_microphone_device_init(FakeMicrophoneDevice* self)
{
    self->freq = 440;
    self->delivers = TRUE;
}

static GstDevice* parse_microphone(const gchar* text)
{
    const gchar* name = NULL;
    gboolean is_default = FALSE;
    gint freq = 440;
    gboolean delivers = TRUE;
    gchar** pairs = g_strsplit(text, ",", -1);
    for (gchar** pair = pairs; *pair; ++pair) {
        gchar* equals = strchr(*pair, '=');
        if (!equals)
            continue;
        *equals = '\0';
        const gchar* key = g_strstrip(*pair);
        const gchar* value = equals + 1;
        if (strcmp(key, "name") == 0)
            name = value;
        else if (strcmp(key, "default") == 0)
            is_default = atoi(value) != 0;
        else if (strcmp(key, "freq") == 0)
            freq = atoi(value);
        else if (strcmp(key, "delivers") == 0)
            delivers = atoi(value) != 0;
        else
            g_warning("fake microphone: unknown field \"%s\"", key);
    }
    GstDevice* device = NULL;
    if (name) {
        GstCaps* caps = gst_caps_new_empty_simple("audio/x-raw");
        GstStructure* properties = gst_structure_new("fake-microphone-properties", "is-default", G_TYPE_BOOLEAN,
                                                     is_default, NULL);
        FakeMicrophoneDevice* microphone = g_object_new(FAKE_TYPE_MICROPHONE_DEVICE, "display-name", name, "caps",
                                                        caps, "device-class", "Audio/Source", "properties",
                                                        properties, NULL);
        microphone->freq = freq > 0 ? freq : 440;
        microphone->delivers = delivers;
        gst_structure_free(properties);
        gst_caps_unref(caps);
        device = GST_DEVICE(microphone);
    } else {
        g_warning("fake microphone: \"%s\" needs a name", text);
    }
    g_strfreev(pairs);
    return device;
}

/* ---- The provider ---- */

#define FAKE_TYPE_MICROPHONE_PROVIDER (fake_microphone_provider_get_type())
G_DECLARE_FINAL_TYPE(FakeMicrophoneProvider, fake_microphone_provider, FAKE, MICROPHONE_PROVIDER, GstDeviceProvider)

struct _FakeMicrophoneProvider {
    GstDeviceProvider parent;
};

G_DEFINE_TYPE(FakeMicrophoneProvider, fake_microphone_provider, GST_TYPE_DEVICE_PROVIDER)

static GList* fake_microphone_provider_probe(GstDeviceProvider* provider)
{
    (void)provider;
    const gchar* config = g_getenv(FAKE_MICROPHONES_VARIABLE);
    if (!config)
        return NULL;
    GList* devices = NULL;
    gchar** microphones = g_strsplit(config, ";", -1);
    for (gchar** microphone = microphones; *microphone; ++microphone) {
        if (**microphone == '\0')
            continue;
        GstDevice* device = parse_microphone(*microphone);
        if (device)
            devices = g_list_append(devices, gst_object_ref_sink(device));
    }
    g_strfreev(microphones);
    return devices;
}

static void fake_microphone_provider_class_init(FakeMicrophoneProviderClass* klass)
{
    GstDeviceProviderClass* provider_class = GST_DEVICE_PROVIDER_CLASS(klass);
    provider_class->probe = fake_microphone_provider_probe;
    gst_device_provider_class_set_static_metadata(provider_class, "Morfello fake microphones", "Source/Audio",
        "Lists the fake microphones described by " FAKE_MICROPHONES_VARIABLE, "Morfello developers");
}

static void fake_microphone_provider_init(FakeMicrophoneProvider* self)
{
    (void)self;
}

static gboolean plugin_init(GstPlugin* plugin)
{
    return gst_device_provider_register(plugin, "morfellofakemicrophoneprovider", GST_RANK_PRIMARY,
                                        FAKE_TYPE_MICROPHONE_PROVIDER);
}

/* The descriptor macro leaves GStreamer's reserved fields to zero-initialisation. */
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
GST_PLUGIN_DEFINE(GST_VERSION_MAJOR, GST_VERSION_MINOR, morfellofakemicrophones,
                  "Fake microphones for Morfello's tests", plugin_init, "1.0", "LGPL", "morfello-tests",
                  "https://invalid.example/morfello")

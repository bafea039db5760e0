/* The fake cameras' source element, shared by the two halves of the fake
 * camera plugin: the element itself (fake_camera_element.c) and the device
 * provider that lists the cameras and makes their elements
 * (fake_camera_provider.c). */
#pragma once

#include <gst/gst.h>

G_BEGIN_DECLS

/* How a camera element misbehaves. */
typedef struct {
    gboolean fail_open; /* it fails going from NULL to READY with a "busy" error */
    gboolean fail_play; /* it fails going from PAUSED to PLAYING with a "busy" error */
    gboolean silent;    /* it starts but never sends a frame, and says nothing */
    gint refuse_after;  /* after this many frames (0: never) its stream stops for
                           want of a format, as a camera that refuses the one it
                           was set to once streaming */
} FakeCameraFaults;

/* A source element showing what the gst-launch `description` makes (a bin
 * with one "src" pad), as camera `key` (its text in the description
 * variable). NULL when the description cannot be built. */
GstElement* fake_camera_element_new(const gchar* name, const gchar* description, const gchar* key,
                                    const FakeCameraFaults* faults);

/* Every element made from camera `key` posts a "device gone" error
 * (RESOURCE/NOT_FOUND) from its streaming thread and sends no more frames. */
void fake_camera_elements_unplug(const gchar* key);

G_END_DECLS

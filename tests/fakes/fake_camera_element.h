/* The fake cameras' source element, shared by the two halves of the fake
 * camera plugin: the element itself (fake_camera_element.c) and the device
 * provider that lists the cameras and makes their elements
 * (fake_camera_provider.c). */
#pragma once

#include <gst/gst.h>

G_BEGIN_DECLS

/* A source element showing what the gst-launch `description` makes (a bin
 * with one "src" pad), as camera `key` (its text in the description variable).
 * fail_open: it fails going from NULL to READY with a "busy" error;
 * fail_play: it fails going from PAUSED to PLAYING with a "busy" error.
 * NULL when the description cannot be built. */
GstElement* fake_camera_element_new(const gchar* name, const gchar* description, const gchar* key,
                                    gboolean fail_open, gboolean fail_play);

/* Every element made from camera `key` posts a "device gone" error
 * (RESOURCE/NOT_FOUND) from its streaming thread and sends no more frames. */
void fake_camera_elements_unplug(const gchar* key);

G_END_DECLS

// The program's trace: what a developer needs from a user's machine to see
// why a camera, a picture, a print or a recording failed there. It has two
// channels, both on standard error and both quiet unless asked for:
//   - the toolkit's log (wxLogVerbose) for the application, the pictures and
//     the view;
//   - one GStreamer debug category per GStreamer library ("morfello-capture",
//     "morfello-recording"), read with GST_DEBUG as any GStreamer program's,
//     e.g. GST_DEBUG=morfello-capture:5.
// The verbose switch (--verbose, MORFELLO_DEBUG=1) opens both at once.
#pragma once

#include <gst/gst.h>

// The level the program's GStreamer categories are raised to by the switch:
// what happened and what went wrong, without the per-frame detail.
constexpr GstDebugLevel kVerboseTraceLevel = GST_LEVEL_INFO;

// Switches the whole trace on: the toolkit's verbose messages, and the
// program's GStreamer categories at kVerboseTraceLevel at least (a higher
// level asked for through GST_DEBUG stays). May come before GStreamer starts:
// categories registered later are raised as they come.
void EnableVerboseTrace();
bool VerboseTraceEnabled();

// Makes one of the program's GStreamer debug categories, once, after
// gst_init (each library's trace header keeps its own); raised at once when
// the trace is verbose.
GstDebugCategory* RegisterTraceCategory(const char* name, const char* description);

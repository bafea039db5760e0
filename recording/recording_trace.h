// The recording code's trace: the GStreamer debug category
// "morfello-recording" (GST_DEBUG=morfello-recording:5 shows all of it; the
// verbose switch shows what happened and what failed, see base/trace.h).
// Only this library's own sources include this header; each names the
// category its default:
//   #define GST_CAT_DEFAULT morfello_recording_debug
#pragma once

#include <gst/gst.h>

GST_DEBUG_CATEGORY_EXTERN(morfello_recording_debug);

// Makes the category, once; after gst_init (a recording's start calls it).
void InitRecordingTrace();

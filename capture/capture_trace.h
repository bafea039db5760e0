// The camera code's trace: the GStreamer debug category "morfello-capture"
// (GST_DEBUG=morfello-capture:5 shows all of it; the verbose switch shows
// what happened and what failed, see base/trace.h). Only this library's own
// sources include this header; each names the category its default:
//   #define GST_CAT_DEFAULT morfello_capture_debug
#pragma once

#include <gst/gst.h>

GST_DEBUG_CATEGORY_EXTERN(morfello_capture_debug);

// Makes the category, once; after gst_init (InitCaptureFramework calls it).
void InitCaptureTrace();

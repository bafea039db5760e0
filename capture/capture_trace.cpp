/*
 * Registers the capture trace category exactly once, however often and from however many threads
 * InitCaptureTrace is called.
 */
#include "capture/capture_trace.h"

#include "base/trace.h"
#include "capture/capture_constants.h"

#include <mutex>

GST_DEBUG_CATEGORY(morfello_capture_debug);

void InitCaptureTrace()
{
    static std::once_flag once;
    std::call_once(once, [] {
        morfello_capture_debug = RegisterTraceCategory(CaptureConst::kTraceCategory, CaptureConst::kTraceDescription);
    });
}

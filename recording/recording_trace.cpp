/*
 * Registers the recording debug category only on the first call, however often InitRecordingTrace
 * runs, through call_once.
 */
#include "recording/recording_trace.h"

#include "base/trace.h"
#include "recording/recording_constants.h"

#include <mutex>

GST_DEBUG_CATEGORY(morfello_recording_debug);

void InitRecordingTrace()
{
    static std::once_flag once;
    std::call_once(once, [] {
        morfello_recording_debug =
            RegisterTraceCategory(RecordingConst::kTraceCategory, RecordingConst::kTraceDescription);
    });
}

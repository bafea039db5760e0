#include "base/trace.h"

#include <wx/log.h>

#include <cstdlib>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace {

struct TraceState {
    std::mutex mutex;
    bool verbose = false;
    bool gstOutputOn = false;
    std::vector<GstDebugCategory*> categories;
};

TraceState& State()
{
    static TraceState state;
    return state;
}

// GStreamer only writes its debug log once something switched it on
// (GST_DEBUG does); the switch must do the same. Called with the lock held,
// after gst_init, which would otherwise reset the colours from the environment.
void SwitchGstOutputOn(TraceState& state)
{
    if (state.gstOutputOn)
        return;
    state.gstOutputOn = true;
    gst_debug_set_active(TRUE);
    // A trace is mostly sent to us as a file: colours would be escape codes
    // in it. Whoever set GStreamer's own colour variables gets what they asked.
    if (!isatty(STDERR_FILENO) && !std::getenv("GST_DEBUG_NO_COLOR") && !std::getenv("GST_DEBUG_COLOR_MODE"))
        gst_debug_set_color_mode(GST_DEBUG_COLOR_MODE_OFF);
}

void RaiseToVerbose(GstDebugCategory* category)
{
    if (gst_debug_category_get_threshold(category) < kVerboseTraceLevel)
        gst_debug_category_set_threshold(category, kVerboseTraceLevel);
}

} // namespace

void EnableVerboseTrace()
{
    wxLog::SetVerbose(true);
    // Milliseconds, to line the toolkit's lines up with GStreamer's.
    wxLog::SetTimestamp("%H:%M:%S.%l");
    TraceState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.verbose = true;
    if (state.categories.empty())
        return; // GStreamer may not have started yet
    SwitchGstOutputOn(state);
    for (GstDebugCategory* category : state.categories)
        RaiseToVerbose(category);
}

bool VerboseTraceEnabled()
{
    TraceState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.verbose;
}

GstDebugCategory* RegisterTraceCategory(const char* name, const char* description)
{
    GstDebugCategory* category = nullptr;
    // Takes its threshold from GST_DEBUG, as every category does.
    GST_DEBUG_CATEGORY_INIT(category, name, 0, description);
    TraceState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.categories.push_back(category);
    if (state.verbose) {
        SwitchGstOutputOn(state);
        RaiseToVerbose(category);
    }
    return category;
}

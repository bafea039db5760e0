// Listens to a GStreamer chain's bus from whichever thread posts: a sync
// handler that sees every message, which is then dropped and released.
//
// GStreamer calls a sync handler on the posting thread, and clearing the
// handler does not wait for a call already under way: an owner that cleared
// it and then freed its members could be written to by a streaming thread
// still inside the handler. Detach() returns only when no call runs any more
// and none can start, so what the handler reaches may be freed after it.
#pragma once

#include <gst/gst.h>

#include <functional>
#include <future>

class CBusListener {
public:
    using Handler = std::function<void(GstMessage* message)>;

    CBusListener() = default;
    ~CBusListener() { Detach(); }
    CBusListener(const CBusListener&) = delete;
    CBusListener& operator=(const CBusListener&) = delete;

    // Starts calling handler with every message posted on the element's bus.
    // One element at a time: attach after Detach() to listen again.
    void Attach(GstElement* element, Handler handler);

    // Stops listening; waits for a call of the handler in progress to end.
    void Detach();

private:
    GstBus* bus_ = nullptr;
    std::future<void> released_;
};

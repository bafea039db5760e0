#include "base/bus_listener.h"

#include <atomic>
#include <utility>

namespace {

// What the bus holds for the handler. GStreamer keeps it until the handler
// has been cleared and the last call under way has returned, then calls
// Release (on that call's thread, or in the clearing call when none runs).
struct ListenerContext {
    CBusListener::Handler handler;
    std::promise<void> released;
    // GStreamer hands the context to the posting threads, and orders every
    // call before Release, through locks and atomics of its own, which race
    // checkers do not see (the library is not built for them). Attach
    // publishes the context here with a release, and each call starts with
    // the matching acquire and ends with a release that Release acquires:
    // the order is also plain in C++ terms.
    std::atomic<unsigned> handOvers{0};
};

GstBusSyncReply OnMessage(GstBus*, GstMessage* message, gpointer data)
{
    auto* context = static_cast<ListenerContext*>(data);
    context->handOvers.load(std::memory_order_acquire);
    context->handler(message);
    // Nothing waits for the messages: drop them all so none pile up. A
    // dropped message is ours to release; each holds its source element, so
    // one kept message would keep the whole chain alive.
    gst_message_unref(message);
    context->handOvers.fetch_add(1, std::memory_order_release);
    return GST_BUS_DROP;
}

void Release(gpointer data)
{
    auto* context = static_cast<ListenerContext*>(data);
    context->handOvers.load(std::memory_order_acquire);
    std::promise<void> released = std::move(context->released);
    delete context;
    released.set_value();
}

} // namespace

void CBusListener::Attach(GstElement* element, Handler handler)
{
    Detach();
    auto* context = new ListenerContext{std::move(handler), {}};
    released_ = context->released.get_future();
    context->handOvers.store(0, std::memory_order_release);
    bus_ = gst_element_get_bus(element);
    gst_bus_set_sync_handler(bus_, &OnMessage, context, &Release);
}

void CBusListener::Detach()
{
    if (!bus_)
        return;
    gst_bus_set_sync_handler(bus_, nullptr, nullptr, nullptr);
    released_.wait();
    gst_object_unref(bus_);
    bus_ = nullptr;
}

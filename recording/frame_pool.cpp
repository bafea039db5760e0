#include "recording/frame_pool.h"

#include <new>

int CFramePool::Take(std::size_t bytes)
{
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (slot.busy.load(std::memory_order_acquire))
            continue;
        // Free: no other thread touches it until it is handed over again, so
        // it may grow here (full screen reads back more than the window).
        if (slot.bytes.size() < bytes) {
            try {
                slot.bytes.resize(bytes);
            } catch (const std::bad_alloc&) {
                return -1;
            }
        }
        slot.busy.store(true, std::memory_order_relaxed);
        return static_cast<int>(i);
    }
    return -1;
}

int CFramePool::BusyCount() const
{
    int count = 0;
    for (const Slot& slot : slots_)
        count += slot.busy.load(std::memory_order_acquire) ? 1 : 0;
    return count;
}

// The buffers the user-interface thread reads the view back into, handed to
// the encoder's threads and given back by them when done. Taking one never
// waits: with every buffer still away the frame is simply not recorded.
#pragma once

#include "recording/recording_constants.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

class CFramePool {
public:
    // A free buffer of at least bytes bytes, or -1 when none is free (the
    // user-interface thread only).
    int Take(std::size_t bytes);
    std::uint8_t* Data(int slot) { return slots_[static_cast<std::size_t>(slot)].bytes.data(); }
    std::size_t Capacity(int slot) const { return slots_[static_cast<std::size_t>(slot)].bytes.size(); }
    // Any thread: the buffer is free again.
    void Give(int slot) { slots_[static_cast<std::size_t>(slot)].busy.store(false, std::memory_order_release); }
    // How many buffers are away now.
    int BusyCount() const;

private:
    struct Slot {
        std::atomic<bool> busy{false};
        std::vector<std::uint8_t> bytes;
    };
    std::array<Slot, RecordingConst::kFramePoolSize> slots_;
};

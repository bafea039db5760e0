/*
 * Keeps the capture size and two flags in file-scope atomics that any thread may read or write
 * without a lock. The size is packed into one 64-bit word, so a reader never sees a new width with
 * an old height.
 */
#include "capture/capture_state.h"

#include "capture/capture_constants.h"

#include <atomic>
#include <cstdint>

namespace {

// Width goes in the high 32 bits and height in the low 32: 640 by 480 packs to 0x00000280000001E0.
std::uint64_t Pack(int width, int height)
{
    return (std::uint64_t(std::uint32_t(width)) << 32) | std::uint32_t(height);
}

// Holds the small capture size until a setter runs.
std::atomic<std::uint64_t> g_captureSize{Pack(CaptureConst::kSmallWidth, CaptureConst::kSmallHeight)};
std::atomic<bool> g_framesAccepted{false};
std::atomic<bool> g_noCamera{false};

} // namespace

CaptureSize GetCaptureSize()
{
    const std::uint64_t packed = g_captureSize.load();
    // Splits the word back into its two halves: the high half is the width, the low half the
    // height.
    return {int(std::uint32_t(packed >> 32)), int(std::uint32_t(packed))};
}

void SetCaptureSize(int width, int height) { g_captureSize.store(Pack(width, height)); }

bool FramesAccepted() { return g_framesAccepted.load(); }
void SetFramesAccepted(bool accepted) { g_framesAccepted.store(accepted); }

bool NoCamera() { return g_noCamera.load(); }
void SetNoCamera(bool noCamera) { g_noCamera.store(noCamera); }

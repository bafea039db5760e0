// A frame consumer that behaves like the view's side of the hand-over: it
// keeps the last frame pointer and a new-frame flag, and reads the buffer only
// under the frame lock. It also counts what it was told.
#pragma once

#include "base/frame_consumer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class CRecordingConsumer : public IFrameConsumer {
public:
    std::mutex& FrameLock() override { return frameLock_; }
    void NewFrame(const std::uint8_t* pixels, int width, int height) override;

    int Frames() const { return frames_.load(); }
    int BlackFrames() const { return blackFrames_.load(); }
    int LastWidth() const { return lastWidth_.load(); }
    int LastHeight() const { return lastHeight_.load(); }
    const std::uint8_t* LastPixels() const { return lastPixels_.load(); }
    // Set when NewFrame found the frame lock still held by the caller.
    bool CalledUnderLock() const { return calledUnderLock_.load(); }

    // Waits until at least `count` frames arrived; false on timeout.
    bool WaitForFrames(int count, std::chrono::milliseconds timeout);

    // Takes the new-frame flag; true when a frame arrived since the last call.
    bool TakeNewFrame() { return newFrame_.exchange(false); }

    // The first `bytes` of the last frame, read under the frame lock like an upload.
    std::vector<std::uint8_t> ReadFrame(std::size_t bytes);

private:
    std::mutex frameLock_;
    std::atomic<int> frames_{0};
    std::atomic<int> blackFrames_{0};
    std::atomic<int> lastWidth_{0};
    std::atomic<int> lastHeight_{0};
    std::atomic<const std::uint8_t*> lastPixels_{nullptr};
    std::atomic<bool> newFrame_{false};
    std::atomic<bool> calledUnderLock_{false};
    std::mutex waitMutex_;
    std::condition_variable arrived_;
};

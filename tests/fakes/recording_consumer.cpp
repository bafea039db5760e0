/*
 * Records what the camera hands over (sizes, pointer and counts) and wakes WaitForFrames on each
 * frame that has pixels.
 */
#include "fakes/recording_consumer.h"

#include <cstring>

void CRecordingConsumer::NewFrame(const std::uint8_t* pixels, int width, int height)
{
    // A successful try_lock proves the lock was free; a failure is recorded as a call made under
    // the lock.
    if (frameLock_.try_lock())
        frameLock_.unlock();
    else
        calledUnderLock_.store(true);
    lastWidth_.store(width);
    lastHeight_.store(height);
    if (!pixels) {
        blackFrames_.fetch_add(1);
        return;
    }
    lastPixels_.store(pixels);
    newFrame_.store(true);
    {
        // Counting under waitMutex_ keeps a waiter from checking the count and then sleeping past
        // this notify.
        std::lock_guard<std::mutex> lock(waitMutex_);
        frames_.fetch_add(1);
    }
    arrived_.notify_all();
}

bool CRecordingConsumer::WaitForFrames(int count, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(waitMutex_);
    return arrived_.wait_for(lock, timeout, [&] { return frames_.load() >= count; });
}

std::vector<std::uint8_t> CRecordingConsumer::ReadFrame(std::size_t bytes)
{
    std::vector<std::uint8_t> copy(bytes);
    std::lock_guard<std::mutex> lock(frameLock_);
    if (const std::uint8_t* pixels = lastPixels_.load())
        std::memcpy(copy.data(), pixels, bytes);
    return copy;
}

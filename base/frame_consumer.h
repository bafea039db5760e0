// What the camera's frame sink delivers to: the OpenGL view in the program,
// a recording fake in tests.
#pragma once

#include <cstdint>
#include <mutex>

class IFrameConsumer {
public:
    virtual ~IFrameConsumer() = default;

    // Held by the sink while it writes a frame into the shared frame buffer and
    // by the consumer while it reads that buffer, so a half-written frame is
    // never shown. Never held across a wait on the user-interface thread.
    virtual std::mutex& FrameLock() = 0;

    // A complete frame is in the buffer (or pixels is null: show black).
    // Called on the capture streaming thread after FrameLock() is released.
    virtual void NewFrame(const std::uint8_t* pixels, int width, int height) = 0;
};

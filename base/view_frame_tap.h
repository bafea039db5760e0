// What takes copies of the view's picture as it is drawn, after the effect
// and before anything is drawn over it (banner, countdown, help, the
// recording mark): the video recorder.
#pragma once

#include <cstdint>

class IViewFrameTap {
public:
    virtual ~IViewFrameTap() = default;

    // On the user-interface thread, with the view's GL context current, once
    // for every picture drawn: where to read it to (height rows of width
    // bottom-up blue-green-red pixels, each row padded to a multiple of 4
    // bytes), or null when no picture is wanted this time.
    virtual std::uint8_t* ViewFrameBuffer(int width, int height) = 0;
    // The picture is in the buffer ViewFrameBuffer handed out last.
    virtual void ViewFrameRead() = 0;
};

// The camera's frame sink: writes every accepted camera frame into the shared
// frame buffer at the capture size and tells the consumer (the OpenGL view)
// that a new frame is there.
//
// Frame buffer layout: 3 bytes per pixel in blue-green-red order, rows from
// the bottom of the picture to the top, each row PaddedRowBytes(width) long
// (every capture width in use is a multiple of 4, so rows are packed). The
// rest of the buffer is never written.
#pragma once

#include "capture/capture_framework.h"
#include "capture/capture_state.h"
#include "base/frame_consumer.h"
#include "base/nearest_resample.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class CFrameBufferSink : public IFrameSink {
public:
    // state (the capture size, whether frames are accepted) must outlive it.
    CFrameBufferSink(std::uint8_t* frameBuffer, std::size_t frameBufferBytes, const CCaptureState& state);
    // Tells the consumer to show black (NewFrame with no pixels). The chain
    // must have been stopped before, so no frame is being delivered.
    ~CFrameBufferSink() override;

    CFrameBufferSink(const CFrameBufferSink&) = delete;
    CFrameBufferSink& operator=(const CFrameBufferSink&) = delete;

    // Set once by the camera before the chain runs.
    void SetConsumer(IFrameConsumer* consumer) { consumer_.store(consumer); }

    // Accepts only 24-bit BGR frames exactly as wide as the capture size is at
    // this moment; any height (other heights are rescaled). Remembers the
    // accepted width and height.
    bool AcceptFormat(const VideoFormat& format) override;

    // Drops the frame until frames are accepted (or without consumer);
    // otherwise copies it, or rescales it nearest-neighbour when its size is
    // not the capture size, into the frame buffer under the consumer's frame
    // lock, then calls the consumer's NewFrame. Allocates nothing.
    void WriteFrame(const VideoSample& sample) override;

    int SampleWidth() const { return sampleWidth_.load(); }
    int SampleHeight() const { return sampleHeight_.load(); }

private:
    void CopyBottomUp(const VideoSample& sample, int rowBytes);
    void Rescale(const VideoSample& sample, int width, int height, int rowBytes);

    std::uint8_t* const frameBuffer_;
    const std::size_t frameBufferBytes_;
    const CCaptureState& state_;
    std::atomic<IFrameConsumer*> consumer_{nullptr};
    std::atomic<int> sampleWidth_{0};
    std::atomic<int> sampleHeight_{0};

    // Used on the streaming thread only; prepared again only when a size changes.
    CNearestResampler resampler_;
    int preparedFor_[4] = {0, 0, 0, 0};
};

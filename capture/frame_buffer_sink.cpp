#include "capture/frame_buffer_sink.h"

#include "capture/capture_constants.h"

#include <cstring>
#include <mutex>

namespace {
// Largest side the resampler's maps are made for up front, so that no frame
// of a size that fits the frame buffer ever allocates them.
constexpr int kMaxPreparedSide = 1024;
} // namespace

CFrameBufferSink::CFrameBufferSink(std::uint8_t* frameBuffer, std::size_t frameBufferBytes,
                                   const CCaptureState& state)
    : frameBuffer_(frameBuffer), frameBufferBytes_(frameBufferBytes), state_(state)
{
    // Reserve the resampler's maps now rather than on the streaming thread.
    resampler_.Prepare(kMaxPreparedSide, kMaxPreparedSide, kMaxPreparedSide, kMaxPreparedSide);
}

CFrameBufferSink::~CFrameBufferSink()
{
    // No wait here: the chain is stopped, so nothing can overwrite the
    // picture, and the view shows black on its next tick unless suspended.
    if (IFrameConsumer* consumer = consumer_.load()) {
        const CaptureSize size = state_.GetCaptureSize();
        consumer->NewFrame(nullptr, size.width, size.height);
    }
}

bool CFrameBufferSink::AcceptFormat(const VideoFormat& format)
{
    if (format.subtype != CaptureConst::kSubtypeBgr)
        return false;
    if (format.width != state_.GetCaptureSize().width)
        return false;
    sampleWidth_.store(format.width);
    sampleHeight_.store(format.height);
    return true;
}

void CFrameBufferSink::WriteFrame(const VideoSample& sample)
{
    IFrameConsumer* consumer = consumer_.load();
    if (!consumer || !state_.FramesAccepted() || !sample.topRow)
        return;

    const CaptureSize size = state_.GetCaptureSize();
    if (size.width <= 0 || size.height <= 0)
        return;
    const int rowBytes = PaddedRowBytes(size.width);
    // A capture size that does not fit the buffer is never written.
    if (static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(size.height) > frameBufferBytes_)
        return;

    {
        std::lock_guard<std::mutex> lock(consumer->FrameLock());
        if (sample.width == size.width && sample.height == size.height)
            CopyBottomUp(sample, rowBytes);
        else
            Rescale(sample, size.width, size.height, rowBytes);
    }
    consumer->NewFrame(frameBuffer_, size.width, size.height);
}

void CFrameBufferSink::CopyBottomUp(const VideoSample& sample, int rowBytes)
{
    const std::size_t copyBytes = static_cast<std::size_t>(sample.width) * 3;
    const std::uint8_t* in = sample.topRow;
    std::uint8_t* out = frameBuffer_ + static_cast<std::size_t>(sample.height - 1) * rowBytes;
    for (int y = 0; y < sample.height; ++y, in += sample.stride, out -= rowBytes)
        std::memcpy(out, in, copyBytes);
}

void CFrameBufferSink::Rescale(const VideoSample& sample, int width, int height, int rowBytes)
{
    const int key[4] = {sample.width, sample.height, width, height};
    if (std::memcmp(key, preparedFor_, sizeof key) != 0) {
        resampler_.Prepare(sample.width, sample.height, width, height);
        std::memcpy(preparedFor_, key, sizeof key);
    }
    if (!resampler_.IsPrepared() || sample.height <= 0)
        return; // a degenerate size: the buffer keeps its previous picture
    // Resample in bottom-up row order: row 0 of each side is the picture's bottom row.
    const std::uint8_t* sourceBottom = sample.topRow + static_cast<std::ptrdiff_t>(sample.height - 1) * sample.stride;
    resampler_.Run(sourceBottom, -sample.stride, frameBuffer_, rowBytes);
}

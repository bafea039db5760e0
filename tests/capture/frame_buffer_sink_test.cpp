/*
 * Tests CFrameBufferSink, which writes incoming frames into a caller's byte buffer at the capture
 * size held by a CCaptureState. It accepts only BGR formats whose width matches the capture width.
 * It drops frames while the state refuses frames or no consumer is set. It copies each top-down
 * frame bottom-up with nearest-neighbour rescaling and tells the consumer, and on destruction it
 * sends a black frame. TopDownFrame builds padded frames whose pixels encode their own position,
 * so a misplaced or padding byte shows up.
 */
#include "capture/capture_constants.h"
#include "capture/capture_state.h"
#include "capture/frame_buffer_sink.h"
#include "fakes/recording_consumer.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

namespace {

// Fill value for bytes the sink must leave alone, checked to catch any write outside a frame.
constexpr std::uint8_t kUntouched = 0xAB;
constexpr std::ptrdiff_t kRowPadding = 8; // delivered rows are padded like mapped frames

// A top-down frame as the framework delivers it; pixel (x, y) counted from the top.
struct TopDownFrame {
    int width;
    int height;
    std::ptrdiff_t stride;
    std::vector<std::uint8_t> bytes;

    // Each row is w * 3 bytes plus 8 padding bytes filled with 0xCD. Byte 0 holds x's low 8 bits,
    // byte 2 holds y's low 8 bits, and byte 1 holds the next 4 bits of each. For example (300, 5)
    // gives 44, 1, 5.
    TopDownFrame(int w, int h) : width(w), height(h), stride(w * 3 + kRowPadding), bytes(stride * h, 0xCD)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &bytes[y * stride + x * 3];
                p[0] = static_cast<std::uint8_t>(x);
                p[1] = static_cast<std::uint8_t>(x >> 8 | y >> 8 << 4);
                p[2] = static_cast<std::uint8_t>(y);
            }
    }
    const std::uint8_t* Pixel(int x, int y) const { return &bytes[y * stride + x * 3]; }
    VideoSample Sample() const { return VideoSample{bytes.data(), stride, width, height}; }
};

class FrameBufferSinkTest : public testing::Test {
protected:
    void SetUp() override { state.SetFramesAccepted(true); }

    // Bottom-up pixel (x, y) of the frame buffer, y counted from the bottom.
    const std::uint8_t* BufferPixel(int x, int y, int width) const
    {
        // The buffer has no row padding, so bottom-up row y starts at y * width * 3.
        return &buffer[static_cast<std::size_t>(y) * width * 3 + x * 3];
    }

    // The default capture size is 320x240; tests that need another size change it before building
    // the sink.
    CCaptureState state{320, 240};
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(CaptureConst::kFrameBufferBytes, kUntouched);
    CRecordingConsumer consumer;
};

TEST_F(FrameBufferSinkTest, AcceptsOnlyBgrOfTheCaptureWidth)
{
    // 640x360 is accepted because only the width has to match, and SampleWidth and SampleHeight
    // report the last accepted type.
    state.SetCaptureSize(640, 480);
    CFrameBufferSink sink(buffer.data(), buffer.size(), state);
    struct Case {
        VideoFormat type;
        bool accepted;
    } cases[] = {
        {{"BGR", 640, 480}, true},
        {{"BGR", 640, 360}, true}, // another height is rescaled
        {{"BGR", 320, 240}, false},
        {{"RGB", 640, 480}, false},
        {{"YUY2", 640, 480}, false},
        {{"BGRx", 640, 480}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sink.AcceptFormat(c.type), c.accepted) << c.type.subtype << " " << c.type.width;
    // The last accepted type is remembered.
    EXPECT_EQ(sink.SampleWidth(), 640);
    EXPECT_EQ(sink.SampleHeight(), 360);
}

TEST_F(FrameBufferSinkTest, DropsFramesUntilFramesAreAccepted)
{
    state.SetFramesAccepted(false);
    CFrameBufferSink sink(buffer.data(), buffer.size(), state);
    sink.SetConsumer(&consumer);
    TopDownFrame frame(320, 240);
    sink.WriteFrame(frame.Sample());
    EXPECT_EQ(consumer.Frames(), 0);
    EXPECT_EQ(buffer[0], kUntouched);
    // The last byte a 320x240 frame would fill.
    EXPECT_EQ(buffer[320 * 240 * 3 - 1], kUntouched);

    state.SetFramesAccepted(true);
    sink.WriteFrame(frame.Sample());
    EXPECT_EQ(consumer.Frames(), 1);
    EXPECT_NE(buffer[0], kUntouched);
}

TEST_F(FrameBufferSinkTest, DropsFramesWithoutConsumer)
{
    CFrameBufferSink sink(buffer.data(), buffer.size(), state);
    TopDownFrame frame(320, 240);
    sink.WriteFrame(frame.Sample());
    EXPECT_EQ(buffer[0], kUntouched);
}

TEST_F(FrameBufferSinkTest, SameSizeFrameIsCopiedBottomUpAndNothingElseIsWritten)
{
    CFrameBufferSink sink(buffer.data(), buffer.size(), state);
    sink.SetConsumer(&consumer);
    TopDownFrame frame(320, 240);
    sink.WriteFrame(frame.Sample());

    // Buffer row k (from the bottom) is the frame's row 239 - k (from the top), byte for byte.
    for (int k = 0; k < 240; ++k)
        ASSERT_EQ(0, std::memcmp(&buffer[static_cast<std::size_t>(k) * 960], frame.Pixel(0, 239 - k), 960))
            << "row " << k;
    // The first byte past the frame must stay untouched, so the source padding is never copied.
    EXPECT_EQ(buffer[320 * 240 * 3], kUntouched);
    EXPECT_EQ(buffer.back(), kUntouched);

    EXPECT_EQ(consumer.Frames(), 1);
    EXPECT_EQ(consumer.LastPixels(), buffer.data());
    EXPECT_EQ(consumer.LastWidth(), 320);
    EXPECT_EQ(consumer.LastHeight(), 240);
    EXPECT_FALSE(consumer.CalledUnderLock());
}

struct RescaleCase {
    const char* what;
    int captureWidth, captureHeight, frameWidth, frameHeight;
    // Source (column, row) in bottom-up terms for a bottom-up destination (x, y); -1 black.
    int (*column)(int);
    int (*row)(int);
    int frameLimitColumn, frameLimitRow;
};

void PrintTo(const RescaleCase& c, std::ostream* out) { *out << c.what; }

class SinkRescaleTest : public FrameBufferSinkTest, public testing::WithParamInterface<RescaleCase> {};

TEST_P(SinkRescaleTest, RescalesNearestNeighbourInBottomUpOrder)
{
    const RescaleCase& c = GetParam();
    state.SetCaptureSize(c.captureWidth, c.captureHeight);
    CFrameBufferSink sink(buffer.data(), buffer.size(), state);
    sink.SetConsumer(&consumer);
    TopDownFrame frame(c.frameWidth, c.frameHeight);
    sink.WriteFrame(frame.Sample());

    int wrong = 0;
    for (int y = 0; y < c.captureHeight; ++y)
        for (int x = 0; x < c.captureWidth; ++x) {
            const int sx = c.column(x);
            const int sy = c.row(y);
            std::uint8_t want[3] = {0, 0, 0};
            if (sx < c.frameLimitColumn && sy < c.frameLimitRow) {
                // Bottom-up source row sy is the frame's top-down row height - 1 - sy.
                const std::uint8_t* from = frame.Pixel(sx, c.frameHeight - 1 - sy);
                want[0] = from[0];
                want[1] = from[1];
                want[2] = from[2];
            }
            const std::uint8_t* got = BufferPixel(x, y, c.captureWidth);
            // Only the first five wrong pixels are reported, so a bad rescale does not flood the
            // output.
            if (std::memcmp(got, want, 3) != 0 && ++wrong <= 5)
                ADD_FAILURE() << c.what << ": (" << x << ", " << y << ")";
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(buffer[static_cast<std::size_t>(c.captureWidth) * c.captureHeight * 3], kUntouched);
    EXPECT_EQ(consumer.Frames(), 1);
    EXPECT_EQ(consumer.LastWidth(), c.captureWidth);
    EXPECT_EQ(consumer.LastHeight(), c.captureHeight);
}

int Twice(int i) { return 2 * i; }
int Itself(int i) { return i; }
// At 640 wide from a 320-wide frame, destination 639 maps to 320, just past the frame, so that
// last column is black; destination 3 maps to 2.
int HalfRounded(int i) { return (i + 1) / 2; } // trunc(i / 2 + 0.5)

INSTANTIATE_TEST_SUITE_P(
    Cases, SinkRescaleTest,
    testing::Values(
        RescaleCase{"640x480 frame, 320x240 capture: even rows and columns", 320, 240, 640, 480, Twice, Twice, 640, 480},
        RescaleCase{"320x240 frame, 640x480 capture: last row and column black", 640, 480, 320, 240, HalfRounded,
                    HalfRounded, 320, 240},
        RescaleCase{"320x120 frame, 320x240 capture: height only", 320, 240, 320, 120, Itself, HalfRounded, 320, 120}), CaseName());

TEST_F(FrameBufferSinkTest, NeverWritesPastTheFrameBuffer)
{
    // A capture size whose frame would not fit the buffer is not written at all.
    std::vector<std::uint8_t> small(320 * 240 * 3 - 1, kUntouched);
    CFrameBufferSink sink(small.data(), small.size(), state);
    sink.SetConsumer(&consumer);
    TopDownFrame frame(320, 240);
    sink.WriteFrame(frame.Sample());
    EXPECT_EQ(small[0], kUntouched);
    EXPECT_EQ(consumer.Frames(), 0);
}

TEST_F(FrameBufferSinkTest, DestructionTellsTheConsumerToShowBlack)
{
    // No frame is ever written, yet destruction still reports a black frame at the capture size of
    // 640x480.
    state.SetCaptureSize(640, 480);
    {
        CFrameBufferSink sink(buffer.data(), buffer.size(), state);
        sink.SetConsumer(&consumer);
    }
    EXPECT_EQ(consumer.BlackFrames(), 1);
    EXPECT_EQ(consumer.LastWidth(), 640);
    EXPECT_EQ(consumer.LastHeight(), 480);
}

} // namespace

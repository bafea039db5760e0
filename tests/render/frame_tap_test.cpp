// What the view hands a recording: the picture through the effect alone. The
// no-camera banner, the countdown and the recording mark (a red dot and the
// time in the top-right corner) are on the screen but not in the recording.
#include "base/picture.h"
#include "base/view_frame_tap.h"
#include "gl_host/event_pump.h"
#include "gl_host/gl_view_harness.h"

#include <gtest/gtest.h>

#include <wx/window.h>

#include <algorithm>
#include <vector>

namespace {

class CCopyingTap : public IViewFrameTap {
public:
    std::uint8_t* ViewFrameBuffer(int width, int height) override
    {
        width_ = width;
        height_ = height;
        pixels.assign(CPicture::RowBytesFor(width, 3) * static_cast<std::size_t>(height), 0);
        return pixels.data();
    }
    void ViewFrameRead() override { ++reads; }

    std::vector<std::uint8_t> pixels;
    int width_ = 0, height_ = 0;
    int reads = 0;
};

// Pixels of a clear red (the recording dot) in a rectangle, y from the top.
int RedPixels(const std::vector<std::uint8_t>& pixels, int width, int height, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Bgr p = PixelAt(pixels, width, height, x, y);
            count += p.r > 180 && p.g < 60 && p.b < 60 ? 1 : 0;
        }
    return count;
}

TEST(FrameTapTest, RecordingGetsThePictureWithoutAnythingDrawnOverIt)
{
    GLViewHarness harness;
    ASSERT_TRUE(harness.Start(640, 480)) << "no GL window under the test display";
    CGLView& view = harness.View();
    view.Unfreeze();
    // A black picture, so that only the overlays bring any red.
    harness.Deliver(std::vector<std::uint8_t>(640 * 480 * 3, 0));
    int width = 0, height = 0;
    const std::vector<std::uint8_t> plain = harness.RenderAndRead(width, height);

    view.SetNoCamera(true);
    view.StartCountdown();
    view.SetRecordingMark(true);
    CCopyingTap tap;
    view.SetFrameTap(&tap);
    const std::vector<std::uint8_t> shown = harness.RenderAndRead(width, height);
    view.SetFrameTap(nullptr);
    view.CancelCountdown();
    view.SetRecordingMark(false);
    view.SetNoCamera(false);

    EXPECT_EQ(tap.reads, 1);
    EXPECT_EQ(tap.width_, 640);
    EXPECT_EQ(tap.height_, 480);
    EXPECT_NE(shown, plain) << "the overlays were drawn on the screen";
    EXPECT_GT(RedPixels(shown, width, height, 480, 0, 640, 70), 50) << "the recording dot is shown";
    EXPECT_EQ(tap.pixels, plain) << "the recording holds the picture alone";

    // Without a tap nothing is read for a recording, and ticks go on.
    const std::vector<std::uint8_t> again = harness.RenderAndRead(width, height);
    EXPECT_EQ(again, plain);
    EXPECT_EQ(tap.reads, 1);
}

// A picture taken while recording is the view as it looks, texts and all,
// but for the recording mark: that belongs to the screen.
TEST(FrameTapTest, PictureTakenWhileRecordingHasNoRecordingMark)
{
    GLViewHarness harness;
    ASSERT_TRUE(harness.Start(640, 480)) << "no GL window under the test display";
    CGLView& view = harness.View();
    view.Unfreeze();
    harness.Deliver(std::vector<std::uint8_t>(640 * 480 * 3, 0));
    view.SetRecordingMark(true);
    int width = 0, height = 0;
    const std::vector<std::uint8_t> shown = harness.RenderAndRead(width, height);
    const CPicture picture = view.CaptureView();
    EXPECT_TRUE(view.IsRecordingMarkShown()) << "the screen keeps its mark";
    view.SetRecordingMark(false);

    ASSERT_EQ(picture.Width(), 640);
    ASSERT_EQ(picture.Height(), 480);
    EXPECT_GT(RedPixels(shown, width, height, 480, 0, 640, 70), 50) << "the recording dot is shown";
    EXPECT_EQ(RedPixels(picture.pixels, 640, 480, 480, 0, 640, 70), 0) << "the picture has no recording dot";
}

struct MarkBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // y from the top
};

// Where the recording mark is on a black picture in a view of that size:
// the box of everything lit in the top-right corner, measured from the
// view's right edge.
MarkBox RecordingMarkBox(int width, int height)
{
    GLViewHarness harness;
    if (!harness.Start())
        return MarkBox();
    CGLView& view = harness.View();
    view.GetWindow()->SetSize(width, height);
    PumpEvents(50);
    view.Unfreeze();
    harness.Deliver(std::vector<std::uint8_t>(640 * 480 * 3, 0));
    view.SetRecordingMark(true);
    int shotWidth = 0, shotHeight = 0;
    const std::vector<std::uint8_t> shot = harness.RenderAndRead(shotWidth, shotHeight);
    MarkBox box;
    for (int y = 0; y < std::min(100, shotHeight); ++y)
        for (int x = shotWidth / 2; x < shotWidth; ++x) {
            const Bgr p = PixelAt(shot, shotWidth, shotHeight, x, y);
            if (std::max({p.r, p.g, p.b}) > 60) {
                box.left = std::min(box.left, shotWidth - x);
                box.right = std::max(box.right, shotWidth - x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    return box;
}

// The font's advance and shadow follow the view's width, its glyphs do not:
// the mark is laid out so that it is the same in a full screen as in the window.
TEST(FrameTapTest, RecordingMarkLooksTheSameInTheWindowAndInFullScreen)
{
    const MarkBox window = RecordingMarkBox(640, 480);
    const MarkBox full = RecordingMarkBox(1280, 1024);
    ASSERT_GT(window.right, 0) << "no mark in the window";
    ASSERT_GT(full.right, 0) << "no mark in full screen";
    EXPECT_NEAR(full.left, window.left, 3) << "the text's end from the right edge";
    EXPECT_NEAR(full.right, window.right, 3) << "the dot's start from the right edge";
    EXPECT_NEAR(full.top, window.top, 3);
    EXPECT_NEAR(full.bottom, window.bottom, 3);
}

} // namespace

// The OpenGL view drawn for real (Mesa under the test display) and read back.
#include "app/effect_preview_list.h"
#include "gl_host/event_pump.h"
#include "gl_host/gl_view_harness.h"
#include "base/picture.h"
#include "render/meshes/effect_catalogue.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <wx/window.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// What the camera sees of the mesh plane: half-width and half-height at z = 0.
constexpr double kVisibleHalfWidth = 0.4986;
// Together with kVisibleHalfWidth, converts a read-back pixel to a point on the mesh plane. A
// pixel centre at the top edge lands just under 0.3739, which stays inside effect 0's 0.3778, so
// the picture's own edge is never sampled.
constexpr double kVisibleHalfHeight = 0.3739;
constexpr double kEffect0HalfHeight = 0.3778;

// A point of the picture as the test expects to read it back: s is shown as red and t as green,
// both scaled by 255.
struct PictureSpot { double s, t; }; // 0..1 from the left and from the bottom

// One row of the mapping table: the effect and zoom to set, and the picture point expected at each
// mesh-plane point.
struct MappingCase {
    const char* name;
    int effect;
    bool zoom;
    std::function<PictureSpot(double x, double y)> expected; // x, y on the mesh plane
};

// For effect 0, x runs over the picture's width one to one, while y is stretched over 2 * 0.3778.
// For example, y = -0.3778 gives t = 0 and y = 0.3739 gives t ≈ 0.995.
PictureSpot Identity(double x, double y) { return {x + 0.5, (y + kEffect0HalfHeight) / (2 * kEffect0HalfHeight)}; }

// The view is 640x480 in the window's logical pixels; what is read back has
// the real pixels, more of them on a scaled display (GDK_SCALE=2). The pixel
// of the read-back at the logical point (vx, vy).
Bgr ViewPixel(const std::vector<std::uint8_t>& shot, int width, int height, int vx, int vy)
{
    // Scales the logical point by the read-back's real size. At a scale of 2 the shot is 1280
    // wide, so vx = 600 reads column 1200.
    return PixelAt(shot, width, height, vx * width / 640, vy * height / 480);
}

// A fatal failure in SetUp skips the test body, so no test here runs without a window.
class GLViewTest : public testing::Test {
protected:
    // The view is always 640x480 logical pixels, which the logical coordinates in every test below
    // depend on.
    void SetUp() override { ASSERT_TRUE(harness.Start(640, 480)) << "no GL window under the test display"; }
    GLViewHarness harness;
};

TEST_F(GLViewTest, EffectsMapThePictureWhereTheMeshSays)
{
    const MappingCase cases[] = {
        {"plain picture, upright edge to edge", 0, false, Identity},
        {"zoom enlarges the centre by 1/0.7", 0, true,
         [](double x, double y) {
             const PictureSpot p = Identity(x, y);
             // The picture is shrunk to 0.7 of its size in s and t, then shifted by a fixed
             // offset, so the view shows an enlarged part of it.
             return PictureSpot{0.7 * p.s + 0.094 / 0.625, 0.7 * p.t + 0.05 / 0.9375};
         }},
        {"mirror shows the left half twice", 14, false,
         [](double x, double y) {
             const PictureSpot p = Identity(x, y);
             // For x > 0 the picture is reflected about x = 0. x = 0.2 gives s = 0.3, which is the
             // identity s at x = -0.2.
             return PictureSpot{x <= 0 ? p.s : 0.5 - x, p.t};
         }},
    };
    const auto frame = MakeGradientFrame(640, 480);
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        harness.View().SetEffect(c.effect);
        harness.View().SetZoom(c.zoom);
        harness.Deliver(frame);
        int width = 0, height = 0;
        const auto shot = harness.RenderAndRead(width, height);
        const double scale = harness.View().ScaleFactor();
        // Read-back size and ScaleFactor must agree, because the grid below converts between them.
        ASSERT_EQ(static_cast<int>(640 * scale), width) << "the whole view in real pixels";
        ASSERT_EQ(static_cast<int>(480 * scale), height);
        // Corners and a grid of inner points, in the read-back's real pixels.
        for (int vy : {0, 60, 150, 240, 330, 420, 479})
            for (int vx : {0, 80, 200, 300, 340, 440, 560, 639}) {
                // The far edge takes the last real pixel, since 639 * width / 640 would stop short
                // of it at any scale above 1.
                const int px = vx == 639 ? width - 1 : vx * width / 640;
                const int py = vy == 479 ? height - 1 : vy * height / 480;
                // Pixel centre to the range -1..1, then to the plane. At width 640, px = 0 gives
                // about -0.4978, so s is about 0.002.
                const double x = ((px + 0.5) / (width / 2.0) - 1.0) * kVisibleHalfWidth;
                const double y = (1.0 - (py + 0.5) / (height / 2.0)) * kVisibleHalfHeight;
                const PictureSpot want = c.expected(x, y);
                const Bgr got = PixelAt(shot, width, height, px, py);
                // A tolerance of 6 out of 255 allows for filtering. Blue must stay exactly 60 at
                // every sampled point.
                EXPECT_NEAR(want.s * 255.0, got.r, 6.0) << "red at view " << vx << "," << vy;
                EXPECT_NEAR(want.t * 255.0, got.g, 6.0) << "green at view " << vx << "," << vy;
                EXPECT_EQ(60, got.b);
            }
    }
}

TEST_F(GLViewTest, NullFrameShowsBlack)
{
    harness.Deliver(MakeGradientFrame(640, 480));
    int width = 0, height = 0;
    auto shot = harness.RenderAndRead(width, height);
    // The bright top-right pixel proves the gradient was on screen, so the black that follows
    // comes from the null frame.
    ASSERT_GT(ViewPixel(shot, width, height, 600, 20).r, 200);

    // The null frame keeps the 640x480 size, and each of the nine points must sum to zero over all
    // channels.
    harness.View().NewFrame(nullptr, 640, 480);
    shot = harness.RenderAndRead(width, height);
    for (int vy : {0, 240, 479})
        for (int vx : {0, 320, 639}) {
            const Bgr p = ViewPixel(shot, width, height, vx, vy);
            EXPECT_EQ(0, p.r + p.g + p.b) << vx << "," << vy;
        }
}

TEST_F(GLViewTest, FramesAreRefusedWhileFrozenOrSuspended)
{
    CGLView& view = harness.View();
    harness.Deliver(MakeGradientFrame(640, 480));
    int width = 0, height = 0;
    harness.RenderAndRead(width, height);

    std::vector<std::uint8_t> white(640 * 480 * 3, 255);
    for (const char* state : {"frozen", "suspended"}) {
        SCOPED_TRACE(state);
        // One loop body covers both ways of refusing frames. Only the set-up and the matching
        // release differ.
        const bool frozen = std::strcmp(state, "frozen") == 0;
        if (frozen)
            view.Freeze(RenderConst::kSnapshotFreezeMs);
        else
            view.SetSuspended(true);
        harness.Deliver(white);
        // This runs in both cases, so the view is never left suspended before the render.
        view.SetSuspended(false);
        if (frozen)
            view.Unfreeze();
        const auto shot = harness.RenderAndRead(width, height);
        // Still the gradient: the dark left edge was not replaced by white.
        EXPECT_LT(ViewPixel(shot, width, height, 5, 240).r, 20);
    }
}

TEST_F(GLViewTest, PreviewPassFillsPreviewsAboveUnchangedLabels)
{
    CGLView& view = harness.View();
    // At the window's real pixels: 80 x 60 logical ones above the label.
    const PreviewSize size = view.GetPreviewSize();
    // Each preview buffer holds its label bytes first (LiveOffset of them), then the live rows.
    // Only the label part is copied here, so it can be checked after the preview pass.
    std::vector<std::vector<std::uint8_t>> labels;
    for (int e = 0; e < kEffectCount; ++e) {
        const std::uint8_t* buffer = view.GetPreviewBuffer(e);
        ASSERT_NE(nullptr, buffer);
        labels.emplace_back(buffer, buffer + size.LiveOffset());
    }
    // Left half red, right half blue.
    std::vector<std::uint8_t> frame(640 * 480 * 3);
    for (size_t i = 0; i < frame.size(); i += 3) {
        const bool left = (i / 3) % 640 < 320;
        frame[i] = left ? 0 : 255;
        frame[i + 1] = 0;
        frame[i + 2] = left ? 255 : 0;
    }
    harness.Deliver(frame);
    int width = 0, height = 0;
    harness.RenderAndRead(width, height); // the first tick after set-up is a preview tick

    // The preview's pixel at a logical point of its live part.
    auto previewPixel = [&](int effect, int x, int yFromTop) {
        // Logical to real pixels. At a scale of 2, x = 77 reads real column 154.
        const int realX = x * size.width / 80, realY = yFromTop * size.liveHeight / 60;
        const std::uint8_t* p = view.GetPreviewBuffer(effect) + size.LiveOffset() +
                                (size.liveHeight - 1 - realY) * size.RowBytes() + realX * 3;
        return Bgr{p[0], p[1], p[2]};
    };
    for (int e = 0; e < kEffectCount; ++e) {
        SCOPED_TRACE(e);
        // The preview pass must write only past LiveOffset. The label bytes stay byte for byte
        // what they were.
        EXPECT_EQ(0, std::memcmp(labels[e].data(), view.GetPreviewBuffer(e), labels[e].size()));
        EXPECT_GT(previewPixel(e, 2, 30).r, 200) << "left edge shows the left half";
    }
    EXPECT_GT(previewPixel(0, 77, 30).b, 200) << "plain picture: right edge is the right half";
    EXPECT_GT(previewPixel(14, 77, 30).r, 200) << "mirror: right edge is the left half again";

    // The next 30 ticks leave the previews alone.
    harness.Deliver(std::vector<std::uint8_t>(640 * 480 * 3, 0));
    // The first render above was tick 1. Ticks 2 to 31 keep the red from the earlier frame even
    // though black is delivered.
    for (int i = 0; i < 30; ++i)
        harness.RenderAndRead(width, height);
    EXPECT_GT(previewPixel(0, 2, 30).r, 200);
    harness.RenderAndRead(width, height);
    EXPECT_LT(previewPixel(0, 2, 30).r, 20) << "the 32nd tick refreshes them";
}

TEST_F(GLViewTest, PreviewsAreMadeAtTheScreensPixelsAndShownAtTheirLogicalSize)
{
    // A preview takes 80 x 94 of the window's logical pixels; it is made with
    // as many real ones (twice as many each way at GDK_SCALE=2) and is the
    // effect drawn directly at that size, not a small picture enlarged.
    CGLView& view = harness.View();
    const double scale = view.GetWindow()->GetContentScaleFactor();
    const PreviewSize size = view.GetPreviewSize();
    // The live part is 80x60 and the label 34 high, together the 80x94 checked on the bitmap
    // below, each multiplied by the content scale.
    EXPECT_EQ(static_cast<int>(80 * scale), size.width);
    EXPECT_EQ(static_cast<int>(60 * scale), size.liveHeight);
    EXPECT_EQ(static_cast<int>(34 * scale), size.labelHeight);

    // The view itself the size of a preview's live part, showing a picture
    // with detail down to single pixels.
    view.GetWindow()->SetSize(80, 60);
    PumpEvents(50);
    std::vector<std::uint8_t> frame = MakeGradientFrame(640, 480);
    // The step is 21 bytes, so the first byte of every seventh pixel, its blue, is set to 255.
    // Scaling a smaller picture up would blur these dots.
    for (size_t i = 0; i < frame.size(); i += 3 * 7)
        frame[i] = 255; // a blue dot every seventh pixel
    for (const int effect : {0, 5, 14}) {
        SCOPED_TRACE(effect);
        view.SetEffect(effect);
        // Restarting makes the next render a preview tick, so the preview and the direct view come
        // from the same delivered frame.
        view.RestartPreviews();
        harness.Deliver(frame);
        int width = 0, height = 0;
        const auto direct = harness.RenderAndRead(width, height);
        ASSERT_EQ(size.width, width);
        ASSERT_EQ(size.liveHeight, height);
        const std::uint8_t* preview = view.GetPreviewBuffer(effect) + size.LiveOffset();
        int worst = 0;
        long total = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Bgr want = PixelAt(direct, width, height, x, y);
                // The direct shot is read from the top, but the preview's rows are flipped to
                // match.
                const std::uint8_t* got = preview + (height - 1 - y) * size.RowBytes() + x * 3;
                const int difference = std::max({std::abs(want.b - got[0]), std::abs(want.g - got[1]),
                                                  std::abs(want.r - got[2])});
                worst = std::max(worst, difference);
                total += difference;
            }
        // The mean must stay within 2 levels. A worst case up to 40 leaves room for single dots
        // sampled a little differently.
        EXPECT_LE(total / (width * height), 2) << "on average per pixel";
        EXPECT_LE(worst, 40);
    }

    // The list's bitmap keeps every real pixel and its logical size.
    const wxBitmap bitmap = CEffectPreviewList::BitmapFromBuffer(view.GetPreviewBuffer(0), size);
    EXPECT_EQ(size.width, bitmap.GetWidth());
    EXPECT_EQ(size.Height(), bitmap.GetHeight());
    EXPECT_EQ(wxSize(80, 94), bitmap.GetLogicalSize());
    // An image list splits a bitmap wider than its image width into several images. A count of one
    // shows the bitmap's logical width is 80.
    wxImageList images(80, 94, false, 1);
    EXPECT_EQ(0, images.Add(bitmap));
    EXPECT_EQ(1, images.GetImageCount()) << "one picture, not cut into several";
}

TEST_F(GLViewTest, TextureHoldsEveryFrameSizeWhole)
{
    struct SizeCase { int width, height, textureWidth, textureHeight; };
    // Each texture side is the smallest power of two that holds the frame side: 800x600 needs
    // 1024x1024, 320x240 fits 512x256.
    const SizeCase cases[] = {
        {320, 240, 512, 256}, {640, 480, 1024, 512}, {800, 600, 1024, 1024}, {960, 720, 1024, 1024}};
    CGLView& view = harness.View();
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        view.MakeCurrent();
        view.SetFrameSize(c.width, c.height);
        view.CreateVideoTexture(true);
        EXPECT_EQ(wxSize(c.width, c.height), view.GetFrameSize());
        EXPECT_EQ(wxSize(c.textureWidth, c.textureHeight), view.GetTextureSize());
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

        harness.Deliver(MakeGradientFrame(c.width, c.height));
        int width = 0, height = 0;
        const auto shot = harness.RenderAndRead(width, height);
        // Sampling the top, right and bottom edges shows the frame is drawn whole and not cut at
        // the texture's unused padding.
        EXPECT_GT(PixelAt(shot, width, height, width / 2, 0).g, 245) << "the top rows are shown";
        EXPECT_GT(PixelAt(shot, width, height, width - 1, height / 2).r, 245) << "the right columns are shown";
        EXPECT_LT(PixelAt(shot, width, height, width / 2, height - 1).g, 10) << "the bottom rows are shown";
    }
}

TEST_F(GLViewTest, AdapterThatCannotHoldTheLargeTextureFallsBackTo320x240)
{
    CGLView& view = harness.View();
    view.MakeCurrent();
    // With a 512 limit, 640 would need a 1024 texture, so the view drops to 320x240, which fits in
    // 512x256.
    view.SetTextureLimitForTesting(512);
    view.SetFrameSize(640, 480);
    view.CreateVideoTexture(true);
    EXPECT_EQ(wxSize(320, 240), view.GetFrameSize());
    EXPECT_EQ(wxSize(512, 256), view.GetTextureSize());
}

TEST_F(GLViewTest, FullScreenSwitchKeepsEffectZoomAndPicture)
{
    CGLView& view = harness.View();
    view.SetEffect(14);
    view.SetZoom(true);
    harness.Deliver(MakeGradientFrame(640, 480));
    int width = 0, height = 0;
    const auto before = harness.RenderAndRead(width, height);

    view.SetSuspended(true);
    view.EnterFullScreen();
    ASSERT_TRUE(view.IsFullScreen());
    // The switch recreates the window. Up to 50 rounds of 20 ms are allowed before the context can
    // be made current.
    for (int i = 0; i < 50 && !view.MakeCurrent(); ++i)
        PumpEvents(20);
    PumpEvents(100);
    view.SetSuspended(false);
    EXPECT_TRUE(view.IsFrozen()) << "frames are refused for a moment after the switch";
    EXPECT_TRUE(view.IsHelpVisible());
    const auto full = harness.RenderAndRead(width, height);
    EXPECT_GT(width, 640);
    // Full screen shows only the 4:3 area, so the read-back keeps that shape whatever the screen's
    // shape.
    EXPECT_EQ(width * 3, height * 4) << "the picture keeps its shape on a screen of any other";
    EXPECT_EQ(14, view.GetEffect());
    EXPECT_TRUE(view.GetZoom());
    // Same picture (the texture survived), just larger: compare the centre.
    const Bgr centre = PixelAt(full, width, height, width / 2, height / 2);
    const int beforeWidth = static_cast<int>(640 * view.ScaleFactor());
    const int beforeHeight = static_cast<int>(480 * view.ScaleFactor());
    const Bgr centreBefore = PixelAt(before, beforeWidth, beforeHeight, beforeWidth / 2, beforeHeight / 2);
    // Texture filtering at the larger size may shift the centre colour slightly, hence 8 here and
    // only 3 after returning to the window size.
    EXPECT_NEAR(centreBefore.r, centre.r, 8);
    EXPECT_NEAR(centreBefore.g, centre.g, 8);

    view.SetSuspended(true);
    view.LeaveFullScreen();
    for (int i = 0; i < 50 && !view.MakeCurrent(); ++i)
        PumpEvents(20);
    PumpEvents(50);
    view.SetSuspended(false);
    EXPECT_FALSE(view.IsFullScreen());
    EXPECT_FALSE(view.IsHelpVisible());
    const auto back = harness.RenderAndRead(width, height);
    EXPECT_EQ(beforeWidth, width);
    const Bgr centreAfter = PixelAt(back, width, height, width / 2, height / 2);
    EXPECT_NEAR(centreBefore.r, centreAfter.r, 3);
}

TEST_F(GLViewTest, CountdownStepsThroughItsNumbers)
{
    CGLView& view = harness.View();
    view.StartCountdown();
    EXPECT_TRUE(view.IsCountdownVisible());
    // The countdown starts at 3. After 1150 ms it must have stepped once, and must not have
    // stepped twice.
    EXPECT_EQ(3, view.GetCountdownNumber());
    PumpEvents(1150);
    EXPECT_EQ(2, view.GetCountdownNumber());
    view.CancelCountdown();
    EXPECT_FALSE(view.IsCountdownVisible());
    EXPECT_EQ(0, view.GetCountdownNumber());
    PumpEvents(1100);
    // After cancelling, 1100 ms of events must not bring back a number.
    EXPECT_EQ(0, view.GetCountdownNumber()) << "a cancelled countdown stays stopped";
}

} // namespace

namespace {

TEST_F(GLViewTest, CaptureViewTakesWhatIsShownWithoutTheHelpAndFreezes)
{
    CGLView& view = harness.View();
    view.SetEffect(14);
    harness.Deliver(MakeGradientFrame(640, 480));
    int width = 0, height = 0;
    const auto shown = harness.RenderAndRead(width, height);
    view.SetHelpLines({"Press 'Esc' to exit", "Use the arrow keys to change effects"});
    view.ShowHelp();
    ASSERT_NE(shown, harness.RenderAndRead(width, height)) << "the help lines are on the screen";

    const CPicture picture = view.CaptureView();
    ASSERT_FALSE(picture.IsEmpty());
    // The view's size as the window shows it, whatever the display's scale.
    EXPECT_EQ(640, picture.Width());
    EXPECT_EQ(480, picture.Height());
    EXPECT_EQ(24, picture.header.bitCount);
    // At a scale of 1 the capture must equal the screen byte for byte, which shows the help lines
    // are left out.
    if (width == 640) {
        EXPECT_EQ(shown, picture.pixels) << "the effect is in the picture, the help lines are not";
    } else {
        // Real pixels shrunk to the view's size: each pixel the mean of its block.
        const int block = width / 640;
        for (int y = 0; y < 480; y += 7)
            for (int x = 0; x < 640; x += 7) {
                int r = 0, g = 0;
                for (int by = 0; by < block; ++by)
                    for (int bx = 0; bx < block; ++bx) {
                        const Bgr p = PixelAt(shown, width, height, x * block + bx, y * block + by);
                        r += p.r;
                        g += p.g;
                    }
                // Picture rows are stored bottom-up, and byte 2 holds red and byte 1 green.
                const std::uint8_t* got = picture.Row(479 - y) + x * 3;
                ASSERT_NEAR(r / (block * block), got[2], 1) << x << "," << y;
                ASSERT_NEAR(g / (block * block), got[1], 1) << x << "," << y;
            }
    }
    EXPECT_FALSE(view.IsHelpVisible());
    EXPECT_TRUE(view.IsFrozen());
    // Capturing hides the help, freezes the view and leaves an unfreeze pending. Until then, the
    // white frame below is refused and the render matches the earlier shot.
    EXPECT_TRUE(view.IsUnfreezePending());

    // Frames are refused until the freeze ends.
    harness.Deliver(std::vector<std::uint8_t>(640 * 480 * 3, 255));
    EXPECT_EQ(shown, harness.RenderAndRead(width, height));
}

} // namespace

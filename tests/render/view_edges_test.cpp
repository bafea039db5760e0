// The picture reaches every edge of the view in every effect: no frame of the
// clear colour round it, and no darkened edge row or column from the black
// padding beside the frame in the video texture.
#include "gl_host/event_pump.h"
#include "gl_host/gl_view_harness.h"
#include "render/meshes/effect_catalogue.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <wx/window.h>

#include <string>
#include <vector>

namespace {

// A bright picture unlike the black padding and the clear colour.
constexpr int kBlue = 90, kGreen = 200, kRed = 250;
// The largest difference allowed in any one channel.
constexpr int kTolerance = 3;

// View size in window units, and the size of the frames delivered to it.
struct EdgeCase {
    const char* what;
    int viewWidth, viewHeight;
    int frameWidth, frameHeight;
};

// Gives gtest the case's description for its messages.
void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.what; }

class ViewEdgesTest : public testing::TestWithParam<EdgeCase> {};

// Bytes in blue, green, red order, the order PixelAt reads them back in; for example, 640 by 480
// gives 921600 bytes.
std::vector<std::uint8_t> UniformFrame(int width, int height)
{
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = kBlue;
        pixels[i + 1] = kGreen;
        pixels[i + 2] = kRed;
    }
    return pixels;
}

// The view's border pixels (in the back buffer's real pixels) that are not the picture.
std::vector<std::string> WrongBorderPixels(const std::vector<std::uint8_t>& shot, int width, int height)
{
    std::vector<std::string> wrong;
    // Records each border pixel whose channels differ from the picture by more than the tolerance,
    // as "x,y is (r,g,b)".
    auto check = [&](int x, int y) {
        const Bgr p = PixelAt(shot, width, height, x, y);
        if (std::abs(p.b - kBlue) > kTolerance || std::abs(p.g - kGreen) > kTolerance ||
            std::abs(p.r - kRed) > kTolerance)
            wrong.push_back(std::to_string(x) + "," + std::to_string(y) + " is (" + std::to_string(p.r) + "," +
                            std::to_string(p.g) + "," + std::to_string(p.b) + ")");
    };
    for (int x = 0; x < width; ++x) {
        check(x, 0);
        check(x, height - 1);
    }
    // Rows 1 to height - 2 only, so each corner, already checked by the row loop, is checked once.
    for (int y = 1; y < height - 1; ++y) {
        check(0, y);
        check(width - 1, y);
    }
    return wrong;
}

// The window is resized after start and the events are pumped for 50 ms, so the new size is
// applied before the frame arrives; then every effect is drawn and its border read back.
TEST_P(ViewEdgesTest, EveryEffectShowsThePictureOnEveryBorderPixel)
{
    const EdgeCase& c = GetParam();
    GLViewHarness harness;
    ASSERT_TRUE(harness.Start(c.frameWidth, c.frameHeight)) << "no GL window under the test display";
    CGLView& view = harness.View();
    view.GetWindow()->SetSize(c.viewWidth, c.viewHeight);
    PumpEvents(50);
    harness.Deliver(UniformFrame(c.frameWidth, c.frameHeight));
    // The back buffer is in real pixels: a 640-wide view at scale 2.0 reads back 1280 wide.
    const double scale = view.GetWindow()->GetContentScaleFactor();
    for (int effect = 0; effect < kEffectCount; ++effect) {
        SCOPED_TRACE(testing::Message() << "effect " << effect);
        view.SetEffect(effect);
        int width = 0, height = 0;
        const auto shot = harness.RenderAndRead(width, height);
        // ASSERT, so the border scan runs only on a shot of the expected size.
        ASSERT_EQ(static_cast<int>(c.viewWidth * scale), width);
        ASSERT_EQ(static_cast<int>(c.viewHeight * scale), height);
        const std::vector<std::string> wrong = WrongBorderPixels(shot, width, height);
        // gtest evaluates the streamed message only when the check fails, so front() and back()
        // are called only on a non-empty list.
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " border pixels are not the picture, first "
                                   << wrong.front() << ", last " << wrong.back();
    }
}

// Equal sizes at two sizes, frames smaller than the view, and frames larger than the view.
INSTANTIATE_TEST_SUITE_P(ViewAndFrameSizes, ViewEdgesTest,
                         testing::Values(EdgeCase{"view 640x480, frames 640x480", 640, 480, 640, 480},
                                         EdgeCase{"view 320x240, frames 320x240", 320, 240, 320, 240},
                                         EdgeCase{"view 640x480, frames 320x240", 640, 480, 320, 240},
                                         EdgeCase{"view 320x240, frames 640x480", 320, 240, 640, 480}),
                         CaseName());

} // namespace

// The bitmap font and the view's overlay texts, drawn for real and read back.
#include "gl_host/event_pump.h"
#include "gl_host/gl_view_harness.h"
#include "base/data_files.h"
#include "render/gl_font.h"
#include "render/texture_image.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/window.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Box {
    int left = 99999, top = 99999, right = -1, bottom = -1; // inclusive, y from the top
    bool Empty() const { return right < 0; }
};

// Bounding box of the pixels brighter than the threshold in any channel.
Box LitBox(const std::vector<std::uint8_t>& shot, int width, int height, int threshold,
           const wxRect& area = wxRect(0, 0, 100000, 100000))
{
    Box box;
    for (int y = std::max(0, area.y); y < std::min(height, area.GetBottom() + 1); ++y)
        for (int x = std::max(0, area.x); x < std::min(width, area.GetRight() + 1); ++x) {
            const Bgr p = PixelAt(shot, width, height, x, y);
            if (std::max({p.r, p.g, p.b}) > threshold) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    return box;
}

class OverlayTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(harness.Start(640, 480));
        harness.Deliver(std::vector<std::uint8_t>(640 * 480 * 3, 0)); // black picture
    }

    // Draws text with the given font in an identity projection, as the overlays do.
    std::vector<std::uint8_t> DrawText(CGLFont& font, int x, int y, int set, const char* text)
    {
        CGLView& view = harness.View();
        view.MakeCurrent();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        view.StateCache().SetDepthTest(false);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        font.PrintText(x, y, set, text ? "%s" : nullptr, text);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        view.StateCache().SetDepthTest(true);
        glFinish();
        int width = 0, height = 0;
        return view.ReadBackBuffer(width, height);
    }

    GLViewHarness harness;
};

TEST_F(OverlayTest, GlyphQuadsHaveTheirPixelSizeAndPlace)
{
    // An all-white font texture turns every glyph quad into a solid rectangle.
    CGLView& view = harness.View();
    view.MakeCurrent();
    std::vector<std::uint8_t> white(512 * 512 * 4, 255);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 512, 512, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    struct Case { float scale; int x, y; int size; };
    // Quad half-size is 32 px x scale / view size in NDC: 32 x 32 px at scale 1,
    // 96 x 96 at 3; the first quad starts half a glyph left of x and a third above y.
    for (const Case c : {Case{1.0f, 100, 100, 32}, Case{3.0f, 100, 300, 96}}) {
        SCOPED_TRACE(c.scale);
        CGLFont font(view.StateCache());
        font.SetFontTexture(texture, 512);
        font.SetFontViewSize(640, 480);
        font.SetTextScale(c.scale);
        font.SetTextColour(1, 1, 1, 1, false);
        const auto shot = DrawText(font, c.x, c.y, 1, "A");
        const Box box = LitBox(shot, 640, 480, 128);
        ASSERT_FALSE(box.Empty());
        EXPECT_NEAR(c.x - c.size / 4, box.left, 1);
        EXPECT_NEAR(c.size, box.right - box.left + 1, 1);
        EXPECT_NEAR(c.y - c.size / 6, box.top, 1);
        EXPECT_NEAR(c.size, box.bottom - box.top + 1, 1);

        // Two characters: the second starts one advance (0.088 x scale NDC) later.
        const auto two = DrawText(font, c.x, c.y, 1, "AA");
        const Box both = LitBox(two, 640, 480, 128);
        EXPECT_NEAR(box.right + 0.088 * c.scale * 320, both.right, 1.5);
    }
    glDeleteTextures(1, &texture);
}

TEST_F(OverlayTest, SetsAboveOneDrawAsSetOneAndNullDrawsNothing)
{
    CGLFont* font = harness.View().Font();
    ASSERT_NE(nullptr, font);
    font->SetTextColour(1, 1, 1, 1, true);
    font->SetTextScale(1.0f);
    const auto setOne = DrawText(*font, 50, 100, 1, "Hello 123");
    const auto setFive = DrawText(*font, 50, 100, 5, "Hello 123");
    EXPECT_FALSE(LitBox(setOne, 640, 480, 100).Empty());
    EXPECT_EQ(setOne, setFive);

    const GLboolean blendBefore = glIsEnabled(GL_BLEND);
    const auto nothing = DrawText(*font, 50, 100, 1, nullptr);
    EXPECT_TRUE(LitBox(nothing, 640, 480, 0).Empty());
    EXPECT_EQ(blendBefore, glIsEnabled(GL_BLEND));
}

TEST_F(OverlayTest, CountdownDigitAppearsAtTheLowerLeftAndGoesWhenCancelled)
{
    CGLView& view = harness.View();
    ASSERT_TRUE(view.FontImage() && view.FontImage()->IsLoaded()) << "512.fnt not found";
    view.StartCountdown();
    int width = 0, height = 0;
    auto shot = harness.RenderAndRead(width, height);
    const Box digit = LitBox(shot, width, height, 40);
    ASSERT_FALSE(digit.Empty());
    // Drawn at (10, 400) at scale 3: within the 96-pixel quad from (-14, 384).
    EXPECT_GE(digit.left, 0);
    EXPECT_LE(digit.right, 10 + 72);
    EXPECT_GE(digit.top, 384);
    const Bgr sample = [&] {
        Bgr brightest{0, 0, 0};
        for (int y = digit.top; y <= digit.bottom; ++y)
            for (int x = digit.left; x <= digit.right; ++x) {
                const Bgr p = PixelAt(shot, width, height, x, y);
                if (p.r > brightest.r)
                    brightest = p;
            }
        return brightest;
    }();
    // Orange at 40% over black, the same all over the glyph (each pixel blended once).
    EXPECT_NEAR(0.4 * 255, sample.r, 12);
    EXPECT_GT(sample.r, sample.g);
    EXPECT_GT(sample.g, sample.b);

    view.CancelCountdown();
    shot = harness.RenderAndRead(width, height);
    EXPECT_TRUE(LitBox(shot, width, height, 10).Empty());
}

TEST_F(OverlayTest, HelpLinesAppearWhereTheyArePlaced)
{
    CGLView& view = harness.View();
    int width = 0, height = 0;
    view.ShowHelp();
    EXPECT_TRUE(LitBox(harness.RenderAndRead(width, height), width, height, 10).Empty()) << "no lines given yet";

    // The lines as given, one under the other from x = 80, y = 120, 80 pixels
    // apart while four fit; five close up to 60 apart, so that the last stays
    // above the countdown's digits. Each as long as its text.
    const std::vector<std::string> five = {"Press 'Esc' to exit", "Use the arrow keys to change effects", "Short",
                                           "Press 'Space Bar' to take a picture", "Press 'R' to record video"};
    const struct {
        std::vector<std::string> lines;
        int spacing;
    } cases[] = {{std::vector<std::string>(five.begin(), five.begin() + 4), 80}, {five, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines.size()) + " lines");
        view.SetHelpLines(c.lines);
        const auto shot = harness.RenderAndRead(width, height);
        std::vector<int> rights;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const int y = 120 + c.spacing * static_cast<int>(i);
            const Box line = LitBox(shot, width, height, 40, wxRect(0, y - 20, 640, c.spacing - 30));
            SCOPED_TRACE(c.lines[i]);
            ASSERT_FALSE(line.Empty());
            EXPECT_NEAR(80, line.left, 10);
            rights.push_back(line.right);
        }
        EXPECT_GT(rights[1], rights[0]) << "the longer line reaches further";
        EXPECT_LT(rights[2], rights[0]);
        EXPECT_TRUE(LitBox(shot, width, height, 10, wxRect(0, 0, 640, 90)).Empty());
        EXPECT_TRUE(LitBox(shot, width, height, 10, wxRect(0, 390, 640, 90)).Empty()) << "the countdown's place";
    }
}

// Where a help line's shadow lies under its letters, measured in a view of
// the given logical size over a grey picture: in the line's first and last
// quarter, the shift (in logical pixels) that lays the most orange text
// pixels onto shadow pixels, and the text's width.
struct ShadowLayout {
    double firstX = -1, firstY = -1, lastX = -1, lastY = -1;
    double textWidth = 0;
};

ShadowLayout HelpLineShadow(int viewWidth, int viewHeight, const std::string& line)
{
    // A view of its own for each size, as the program makes a new one for
    // full screen.
    GLViewHarness harness;
    if (!harness.Start())
        return ShadowLayout();
    CGLView& view = harness.View();
    view.GetWindow()->SetSize(viewWidth, viewHeight);
    PumpEvents(50);
    view.Unfreeze();
    harness.Deliver(std::vector<std::uint8_t>(640 * 480 * 3, 128));
    view.SetHelpLines({line});
    view.ShowHelp();
    int width = 0, height = 0;
    const auto shot = harness.RenderAndRead(width, height);
    const double scale = static_cast<double>(width) / viewWidth;
    // The first line's band: from y = 120 - 20 to 120 + 40 logical pixels.
    const int top = static_cast<int>(100 * scale), bottom = std::min(height, static_cast<int>(160 * scale));
    // Orange text, and the black shadow (darker than the grey picture).
    const int bandWidth = width, bandHeight = bottom - top;
    std::vector<char> text(static_cast<size_t>(bandWidth) * bandHeight), shadow(text.size());
    int left = width, right = -1;
    for (int y = 0; y < bandHeight; ++y)
        for (int x = 0; x < bandWidth; ++x) {
            const Bgr p = PixelAt(shot, width, height, x, top + y);
            const size_t at = static_cast<size_t>(y) * bandWidth + x;
            text[at] = p.r - p.b > 80;
            shadow[at] = std::max({p.r, p.g, p.b}) < 70;
            if (text[at]) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    ShadowLayout layout;
    if (right < 0)
        return layout;
    layout.textWidth = (right - left + 1) / scale;
    const int reach = static_cast<int>(8 * scale);
    auto bestShift = [&](int from, int to, double& shiftX, double& shiftY) {
        int best = -1;
        for (int dy = 0; dy <= reach; ++dy)
            for (int dx = 0; dx <= reach; ++dx) {
                int count = 0;
                for (int y = 0; y + dy < bandHeight; ++y)
                    for (int x = from; x < to && x + dx < bandWidth; ++x) {
                        const size_t at = static_cast<size_t>(y) * bandWidth + x;
                        count += text[at] && shadow[at + static_cast<size_t>(dy) * bandWidth + dx];
                    }
                if (count > best) {
                    best = count;
                    shiftX = dx / scale;
                    shiftY = dy / scale;
                }
            }
    };
    const int quarter = (right - left + 1) / 4;
    bestShift(left, left + quarter, layout.firstX, layout.firstY);
    bestShift(right + 1 - quarter, right + 1, layout.lastX, layout.lastY);
    return layout;
}

TEST_F(OverlayTest, HelpLineShadowFollowsEachLetterInViewsOfAnySize)
{
    // A full-screen view (the 4:3 part of a 1280x1024 screen, and a size
    // between) shows a help line as the 640x480 window does: the same letter
    // spacing, and the shadow the same few pixels right of and below every
    // letter, first to last. (The views stay inside the test's screen, at
    // display scale 2 too: GL leaves the pixels of a window that lie off the
    // screen undefined.)
    const std::string line = "Press 'Space Bar' to take a picture, 'Esc' to leave";
    const ShadowLayout window = HelpLineShadow(640, 480, line);
    ASSERT_GT(window.textWidth, 0) << "no help line in the window";
    EXPECT_NEAR(window.firstX, window.lastX, 1.0);
    EXPECT_NEAR(window.firstY, window.lastY, 1.0);
    EXPECT_GT(window.firstX + window.firstY, 0) << "the shadow is beside the text";
    for (const wxSize full : {wxSize(1280, 960), wxSize(960, 720)}) {
        SCOPED_TRACE(testing::Message() << full.x << "x" << full.y);
        const ShadowLayout shown = HelpLineShadow(full.x, full.y, line);
        ASSERT_GT(shown.textWidth, 0);
        EXPECT_NEAR(window.textWidth, shown.textWidth, 2) << "the letters' spacing";
        for (const auto& [x, y] : {std::pair<double, double>{shown.firstX, shown.firstY}, {shown.lastX, shown.lastY}}) {
            EXPECT_NEAR(window.firstX, x, 1.0);
            EXPECT_NEAR(window.firstY, y, 1.0);
        }
    }
}

TEST(DataFilesTest, FontIsFoundBesideTheProgramFromAnyFolder)
{
    // The test program lives in build/tests; its data folder is build/tests/../share/morfello.
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    const std::string name = "morfello-lookup-probe.fnt";
    const std::string beside = (program.GetPath() + "/" + name).utf8_string();
    { std::ofstream(beside) << "x"; }
    const std::string folder = MakeTempFolder("cwd");
    const wxString oldCwd = wxGetCwd();
    wxSetWorkingDirectory(folder);
    EXPECT_EQ(beside, FindDataFile(name));
    std::remove(beside.c_str());
    EXPECT_EQ(name, FindDataFile(name)) << "nowhere: the bare name, for the reader to report";
    wxSetWorkingDirectory(oldCwd);
}

} // namespace

// Taking pictures from the main window (Photo, Space, P, the countdown) and
// the saved-picture strip they land in.
#include "main_window_fixture.h"

#include "app/app_constants.h"
#include "app/main_form_view.h"
#include "controls/no_scroll_list_ctrl.h"
#include "controls/skin_button.h"
#include "controls/skin_scroll_bar.h"
#include "pictures/picture_jpeg.h"
#include "pictures/picture_viewer_dialog.h"
#include "pictures/saved_picture_strip.h"
#include "app/snapshot_sequence.h"
#include "support/case_name.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/testing.h>

#include <GL/gl.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace AppConst;

namespace {

// How far a saved picture may be from what the view draws (JPEG at quality 85).
constexpr double kMaxMeanDifference = 6.0;
// Share of pixels allowed to differ strongly (edges blurred by the JPEG coding).
constexpr double kMaxStrongShare = 0.01;

struct Difference {
    double mean = 0;
    double strongShare = 0;
};

// Compares a picture with bottom-up BGR rows of the same size.
Difference Compare(const CPicture& picture, const std::vector<std::uint8_t>& pixels, int width, int height)
{
    Difference d;
    if (picture.Width() != width || picture.Height() != height || picture.BytesPerPixel() != 3) {
        ADD_FAILURE() << "picture " << picture.Width() << "x" << picture.Height() << "x" << picture.BytesPerPixel()
                      << " against " << width << "x" << height;
        return {255, 1};
    }
    const std::size_t rowBytes = CPicture::RowBytesFor(width, 3);
    long long sum = 0, strong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int pixelDifference = 0;
            for (int c = 0; c < 3; ++c) {
                const int a = picture.Row(y)[3 * x + c];
                const int b = pixels[rowBytes * y + 3 * x + c];
                pixelDifference = std::max(pixelDifference, std::abs(a - b));
                sum += std::abs(a - b);
            }
            if (pixelDifference > 64)
                ++strong;
        }
    d.mean = double(sum) / (3.0 * width * height);
    d.strongShare = double(strong) / (double(width) * height);
    return d;
}

class SnapshotTest : public MainWindowTest {
protected:
    void OpenLive(const std::function<void(MorfelloSettings&)>& change = nullptr)
    {
        StoreSettings(change);
        ASSERT_TRUE(Open(PortraitCamera()));
        GoLive();
    }

    std::vector<std::string> SavedFiles(const std::string& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    CPicture ReadPicture(const std::string& path)
    {
        CPicture picture;
        EXPECT_TRUE(DecodeJpegFile(path, picture)) << path;
        return picture;
    }

    // What the view draws now (frozen after a picture), read back at its size.
    std::vector<std::uint8_t> RenderNow(int effect, int& width, int& height)
    {
        CGLView& view = Frame().View();
        const int shown = view.GetEffect();
        view.SetEffect(effect);
        EXPECT_TRUE(view.MakeCurrent());
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        view.RenderTick();
        glFinish();
        view.SetEffect(shown);
        return view.ReadBackBuffer(width, height);
    }

    CSkinButton& Photo() { return *Form().PhotoButton(); }
    CNoScrollListCtrl& Strip() { return *Form().PictureStrip(); }

    // Waits until the pictures taken are written and filed in the strip, or
    // reported (they are saved on a worker thread).
    void WaitForSaves()
    {
        ASSERT_TRUE(WaitFor([this] { return Form().Snapshots()->SavesPending() == 0; }, 5000));
    }
};

TEST_F(SnapshotTest, SpaceSavesWhatTheViewShowsUnderTheTimeItWasTaken)
{
    OpenLive();
    for (int i = 0; i < 9; ++i)
        Form().NextEffect(); // Bulge
    PumpEvents(200);
    const auto before = static_cast<unsigned>(std::time(nullptr));
    // Space takes one picture, also while the Photo button has the focus.
    PressKey(' ', Form().PhotoButton());
    const auto after = static_cast<unsigned>(std::time(nullptr));
    WaitForSaves();

    const std::vector<std::string> files = SavedFiles(pictureFolder_);
    ASSERT_EQ(files.size(), 1u);
    const unsigned seconds = static_cast<unsigned>(std::stoul(files[0]));
    EXPECT_EQ(files[0], std::to_string(seconds) + ".jpg");
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
    EXPECT_TRUE(messages_.messages.empty());
    EXPECT_TRUE(printed_.empty());

    // The strip shows it under its file name.
    ASSERT_EQ(Strip().GetItemCount(), 1);
    EXPECT_EQ(Strip().GetItemText(0), files[0]);
    EXPECT_EQ(Form().Strip()->GetCount(), 1);

    // The picture is the view with its effect, frozen for now.
    EXPECT_TRUE(Frame().View().IsFrozen());
    EXPECT_FALSE(Photo().IsEnabled());
    const CPicture saved = ReadPicture(pictureFolder_ + "/" + files[0]);
    int width = 0, height = 0;
    const std::vector<std::uint8_t> shown = RenderNow(9, width, height);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    const Difference same = Compare(saved, shown, width, height);
    EXPECT_LT(same.mean, kMaxMeanDifference);
    EXPECT_LT(same.strongShare, kMaxStrongShare);
    const std::vector<std::uint8_t> unbent = RenderNow(0, width, height);
    const Difference plain = Compare(saved, unbent, width, height);
    EXPECT_GT(plain.mean, 3 * same.mean + 5) << "the effect is in the picture";

    // Space and the button are ignored while the picture is frozen ...
    PressKey(' ');
    ClickAt(&Photo(), wxPoint(55, 47));
    EXPECT_EQ(SavedFiles(pictureFolder_).size(), 1u);
    EXPECT_EQ(Strip().GetItemCount(), 1);
    // ... and work again once it is live.
    ASSERT_TRUE(WaitFor([this] { return Photo().IsEnabled(); }, 4000));
    EXPECT_FALSE(Frame().View().IsFrozen());
    ClickAt(&Photo(), wxPoint(55, 47));
    WaitForSaves();
    EXPECT_EQ(SavedFiles(pictureFolder_).size(), 2u);
    EXPECT_EQ(Strip().GetItemCount(), 2);
}

TEST_F(SnapshotTest, CountdownTakesThePictureWithoutItsDigitsAndIgnoresKeys)
{
    OpenLive([](MorfelloSettings& s) { s.PictureDelay = 1; });
    ASSERT_TRUE(Frame().PictureDelay());
    PressKey(' ');
    EXPECT_TRUE(Frame().CountdownRunning());
    EXPECT_TRUE(Frame().View().IsCountdownVisible());
    EXPECT_FALSE(Photo().IsEnabled());
    EXPECT_TRUE(Form().IsPictureDelayRunning());
    // Space, P and the button during the countdown: nothing, not even a print.
    PressKey(' ');
    PressKey('P');
    ClickAt(&Photo(), wxPoint(55, 47));
    // On a busy machine the keys can take longer than the countdown itself:
    // only while it still runs must there be no picture yet. Either way the
    // keys must not add one (one file below).
    if (Frame().CountdownRunning()) {
        EXPECT_TRUE(SavedFiles(pictureFolder_).empty());
    }

    ASSERT_TRUE(WaitFor([this] { return !SavedFiles(pictureFolder_).empty(); }, 5000));
    WaitForSaves();
    EXPECT_FALSE(Frame().CountdownRunning());
    EXPECT_FALSE(Frame().View().IsCountdownVisible());
    EXPECT_TRUE(printed_.empty());
    const std::vector<std::string> files = SavedFiles(pictureFolder_);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(Strip().GetItemCount(), 1);

    const CPicture saved = ReadPicture(pictureFolder_ + "/" + files[0]);
    int width = 0, height = 0;
    const std::vector<std::uint8_t> shown = RenderNow(0, width, height);
    const Difference d = Compare(saved, shown, width, height);
    EXPECT_LT(d.mean, kMaxMeanDifference);
    EXPECT_LT(d.strongShare, kMaxStrongShare) << "countdown text in the picture";
    // The button comes back with the live picture.
    EXPECT_TRUE(WaitFor([this] { return Photo().IsEnabled(); }, 4000));
}

struct PrintCase {
    const char* name;
    int pictureDelay;
};

void PrintTo(const PrintCase& c, std::ostream* out) { *out << c.name; }

class PrintKeyTest : public SnapshotTest, public testing::WithParamInterface<PrintCase> {};

TEST_P(PrintKeyTest, PPrintsTheNewPictureItSaved)
{
    OpenLive([](MorfelloSettings& s) { s.PictureDelay = GetParam().pictureDelay; });
    PressKey('P');
    ASSERT_TRUE(WaitFor([this] { return !printed_.empty(); }, 5000));
    WaitForSaves();
    ASSERT_EQ(printed_.size(), 1u);
    const std::vector<std::string> files = SavedFiles(pictureFolder_);
    ASSERT_EQ(files.size(), 1u);
    // The page gets the picture as it was read back, the file its JPEG.
    const CPicture saved = ReadPicture(pictureFolder_ + "/" + files[0]);
    const CPicture& page = printed_[0];
    ASSERT_EQ(page.Width(), 640);
    ASSERT_EQ(page.Height(), 480);
    const Difference d = Compare(saved, page.pixels, 640, 480);
    EXPECT_LT(d.mean, kMaxMeanDifference);
    EXPECT_EQ(Strip().GetItemCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Delay, PrintKeyTest, testing::Values(PrintCase{"Off", 0}, PrintCase{"On", 1}),
                         CaseName());

// A folder removed between two pictures (or never made) is made again.
TEST_F(SnapshotTest, FolderRemovedBetweenTwoPicturesIsMadeAgain)
{
    const std::string folder = pictureFolder_ + "/not/yet";
    OpenLive([&](MorfelloSettings& s) { SetFolderText(s.SaveFolder, wxString::FromUTF8(folder)); });
    PressKey(' ');
    WaitForSaves();
    ASSERT_EQ(SavedFiles(folder).size(), 1u);

    fs::remove_all(pictureFolder_ + "/not");
    Frame().View().Unfreeze();
    ASSERT_TRUE(WaitFor([this] { return Photo().IsEnabled(); }, 4000));
    PressKey(' ');
    WaitForSaves();

    EXPECT_EQ(SavedFiles(folder).size(), 1u);
    EXPECT_TRUE(messages_.messages.empty());
    EXPECT_EQ(Strip().GetItemCount(), 2);
}

TEST_F(SnapshotTest, FolderThatCannotBeMadeSaysWhereAndWhyAndAddsNoThumbnail)
{
    const std::string folder = pictureFolder_ + "/taken";
    std::ofstream(folder) << "a file where the folder should be";
    OpenLive([&](MorfelloSettings& s) { SetFolderText(s.SaveFolder, wxString::FromUTF8(folder)); });
    PressKey(' ');
    WaitForSaves();
    ASSERT_EQ(messages_.Texts(), std::vector<std::string>{"Error saving picture!\n" + folder + ": Not a directory"});
    EXPECT_EQ(messages_.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(messages_.messages[0].caption, "Morfello");
    EXPECT_EQ(Strip().GetItemCount(), 0) << "no thumbnail for a picture that is not on disk";

    // Once the way is clear, the next picture is saved.
    fs::remove(folder);
    Frame().View().Unfreeze();
    ASSERT_TRUE(WaitFor([this] { return Photo().IsEnabled(); }, 4000));
    PressKey(' ');
    WaitForSaves();
    EXPECT_EQ(SavedFiles(folder).size(), 1u);
    EXPECT_EQ(messages_.messages.size(), 1u);
    EXPECT_EQ(Strip().GetItemCount(), 1);
}

TEST_F(SnapshotTest, EmptySaveFolderWritesIntoTheCurrentDirectory)
{
    OpenLive();
    Frame().Settings().Values().SaveFolder.clear();
    const fs::path here = fs::current_path();
    const std::string folder = MakeTempFolder("cwd");
    fs::current_path(folder);
    PressKey(' ');
    WaitForSaves();
    fs::current_path(here);
    const std::vector<std::string> files = SavedFiles(folder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(Strip().GetItemText(0), files[0]);
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(SnapshotTest, FullScreenPictureIsTheWholeFourByThreeViewWithoutHelpLines)
{
    OpenLive();
    PressKey(WXK_ESCAPE);
    ASSERT_TRUE(Frame().IsFullScreen());
    ASSERT_TRUE(Frame().View().IsHelpVisible());
    Frame().View().Unfreeze();
    PumpEvents(300);
    ASSERT_TRUE(Frame().View().IsHelpVisible());
    PressKey(' ', Frame().View().GetWindow());
    WaitForSaves();
    const std::vector<std::string> files = SavedFiles(pictureFolder_);
    ASSERT_EQ(files.size(), 1u);
    const CPicture saved = ReadPicture(pictureFolder_ + "/" + files[0]);
    // The view's size, 4:3 and as large as the screen allows.
    const wxSize view = Frame().View().GetWindow()->GetClientSize();
    EXPECT_EQ(saved.Width(), view.x);
    EXPECT_EQ(saved.Height(), view.y);
    EXPECT_EQ(saved.Width() * 3, saved.Height() * 4);
    const wxSize screen = wxGetTopLevelParent(Frame().View().GetWindow())->GetClientSize();
    // (Without a window manager the full-screen window is a pixel larger each way.)
    EXPECT_LE(std::min(screen.x - saved.Width(), screen.y - saved.Height()), 2) << screen.x << "x" << screen.y;
    int width = 0, height = 0;
    const std::vector<std::uint8_t> shown = RenderNow(0, width, height);
    const Difference d = Compare(saved, shown, width, height);
    EXPECT_LT(d.mean, kMaxMeanDifference);
    EXPECT_LT(d.strongShare, kMaxStrongShare) << "help lines in the picture";
    // The strip squeezes it like any other.
    ASSERT_EQ(Strip().GetItemCount(), 1);
    EXPECT_EQ(Form().Strip()->Thumbnails().Image(0).GetSize(), wxSize(128, 96));
    PressKey(WXK_ESCAPE, Frame().View().GetWindow());
    EXPECT_FALSE(Frame().IsFullScreen());
}

// ---------------------------------------------------------------- strip

wxColour ColourAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Thumbnails are kept as JPEG: their colours come back within a few steps.
bool Near(const wxColour& a, const wxColour& b)
{
    constexpr int kTolerance = 8;
    return std::abs(a.Red() - b.Red()) <= kTolerance && std::abs(a.Green() - b.Green()) <= kTolerance &&
           std::abs(a.Blue() - b.Blue()) <= kTolerance;
}

// A picture of four coloured quarters (top-left red, top-right green,
// bottom-left blue, bottom-right white).
CPicture Quarters(int width, int height)
{
    CPicture picture = CPicture::MakeBgr(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool top = y >= height / 2; // rows run bottom-up
            const bool left = x < width / 2;
            std::uint8_t* p = picture.Row(y) + 3 * x;
            const wxColour c = top ? (left ? *wxRED : *wxGREEN) : (left ? *wxBLUE : *wxWHITE);
            p[0] = c.Blue();
            p[1] = c.Green();
            p[2] = c.Red();
        }
    return picture;
}

class StripTest : public SnapshotTest {
protected:
    void SetUp() override
    {
        SnapshotTest::SetUp();
        StoreSettings();
        ASSERT_TRUE(Open(PortraitCamera()));
    }

    // Files a picture in the strip as a snapshot does, with a real file behind it.
    void AddPicture(int width, int height)
    {
        const std::string label = std::to_string(1700000000 + Strip().GetItemCount()) + ".jpg";
        const CPicture picture = Quarters(width, height);
        ASSERT_TRUE(EncodeJpegFile(pictureFolder_ + "/" + label, picture));
        Form().Snapshots()->AddToStrip(picture, label);
        PumpEvents(20);
    }

    bool InSight(int item)
    {
        wxRect rect;
        return Strip().GetItemRect(item, rect) && wxRect(Strip().GetClientSize()).Contains(rect);
    }
};

TEST_F(StripTest, ThumbnailsFillColumnsOfThreeAndTheBarComesWithTheFourth)
{
    CSkinScrollBar& bar = *Form().StripScrollBar();
    // A column is as wide as the strip, its thumbnails in the middle.
    const wxPoint places[] = {{9, 30}, {9, 156}, {9, 282}, {155, 30}, {155, 156}};
    for (int n = 0; n < 5; ++n) {
        AddPicture(n == 1 ? 1280 : 640, n == 1 ? 1024 : 480);
        EXPECT_EQ(Strip().GetItemCount(), n + 1);
        EXPECT_EQ(Form().Strip()->GetCount(), n + 1);
        EXPECT_EQ(Strip().GetItemPosition(n), places[n]) << n;
        EXPECT_EQ(Strip().GetItemImage(n), n);
        EXPECT_EQ(bar.IsShown(), n >= 3) << n;
        EXPECT_TRUE(InSight(n)) << "the newest picture is in sight: " << n;
    }
    // The bar spans the part out of sight and stands at its end.
    const int hidden = Strip().GetViewRect().GetWidth() - 146;
    EXPECT_EQ(bar.GetMax(), hidden);
    EXPECT_EQ(bar.GetScrollPosition(), hidden);
    EXPECT_GT(Strip().GetScrollOffset().x, 0);

    // Thumbnails are the whole picture squeezed to 128 x 96, whatever its
    // size, kept compactly (not as 36 kB of pixels) ...
    const CThumbnailStore& thumbnails = Form().Strip()->Thumbnails();
    for (int n : {0, 1}) {
        const wxImage thumbnail = thumbnails.Image(n);
        ASSERT_EQ(thumbnail.GetSize(), wxSize(128, 96));
        EXPECT_TRUE(Near(ColourAt(thumbnail, 20, 20), *wxRED)) << n;
        EXPECT_TRUE(Near(ColourAt(thumbnail, 108, 76), *wxWHITE)) << n;
        EXPECT_LT(thumbnails.KeptBytes(n), 12000u) << n;
    }
    // ... and drawn from there where the list shows them: the newest column.
    wxBitmap shown(Strip().GetClientSize(), 24);
    {
        wxMemoryDC dc(shown);
        Strip().DrawList(dc);
    }
    const wxImage screen = shown.ConvertToImage();
    for (int n : {3, 4}) {
        wxRect rect;
        ASSERT_TRUE(Strip().GetItemRect(n, rect));
        EXPECT_TRUE(Near(ColourAt(screen, rect.x + 20, rect.y + 20), *wxRED)) << n;
        EXPECT_TRUE(Near(ColourAt(screen, rect.x + 108, rect.y + 76), *wxWHITE)) << n;
    }

    EXPECT_EQ(Strip().GetScrollOffset().x, 146);
    EXPECT_EQ(ItemsCutByTheEdge(Strip()), "");

    // Wherever the bar goes, one whole column shows: the nearest.
    AddPicture(640, 480);
    AddPicture(640, 480); // three columns
    ASSERT_EQ(Strip().GetScrollOffset().x, 2 * 146);
    struct Step {
        int position;
        int offset;
    };
    const Step steps[] = {
        {0, 0}, {60, 0}, {80, 146}, {140, 146}, {200, 146}, {230, 292}, {bar.GetMax(), 292}, {0, 0},
    };
    for (const Step& step : steps) {
        bar.SetScrollPosition(step.position);
        CSkinScrollEvent scroll(MORFELLO_EVT_HSCROLL, kStripScrollBarId, SkinScrollCode::ThumbTrack, step.position);
        scroll.SetEventObject(&bar);
        Form().ProcessWindowEvent(scroll);
        EXPECT_EQ(Strip().GetScrollOffset().x, step.offset) << "bar at " << step.position;
        EXPECT_EQ(ItemsCutByTheEdge(Strip()), "") << "bar at " << step.position;
    }
    EXPECT_TRUE(InSight(0));
}

// Catches the viewer instead of showing it.
class ExpectViewer : public wxExpectModalBase<CPictureViewerDialog, ExpectViewer> {
public:
    explicit ExpectViewer(int* index) : index_(index) {}

protected:
    int OnInvoked(CPictureViewerDialog* viewer) const override
    {
        *index_ = viewer->HasPicture() ? viewer->GetCurrentIndex() : -2;
        return wxID_CANCEL;
    }

private:
    int* index_;
};

TEST_F(StripTest, DoubleClickOpensTheViewerOnThatPictureOnly)
{
    AddPicture(640, 480);
    AddPicture(640, 480);
    int shown = -1;
    wxTEST_DIALOG(ClickAt(&Strip(), Strip().GetItemPosition(1) + wxPoint(64, 48), true), ExpectViewer(&shown));
    EXPECT_EQ(shown, 1);
    // Beside the thumbnails nothing opens.
    int besides = -1;
    wxTEST_DIALOG(ClickAt(&Strip(), wxPoint(140, 420), true), ExpectViewer(&besides).Optional());
    EXPECT_EQ(besides, -1);
    EXPECT_TRUE(messages_.messages.empty());
}

} // namespace

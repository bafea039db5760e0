// The built-in resources: every id the program uses is there, of the right
// kind and size, and decodes; the pictures keep the colours the controls rely on.
#include "base/jpeg_codec.h"
#include "render/meshes/effect_catalogue.h"
#include "resources/builtin_resource_table.h"
#include "resources/resource_ids.h"
#include "resources/resource_store.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/iconbndl.h>
#include <wx/image.h>

#include <queue>
#include <string>
#include <vector>

using namespace ResourceId;

namespace {

// One row of the expected table: the id, the kind it must be stored under, and the width and
// height its decoded picture must have.
struct Expected {
    int id;
    ResourceKind kind;
    int width, height;
};

// Builds the table from the fixed entries, one 80x34 bitmap label per effect in kEffectCatalogue,
// and kLogoFrameCount JPEG logo frames. EveryResourceIsThereWithItsSize and
// WindowArtworkHasDoubleSizeCopies both walk this list.
std::vector<Expected> AllResources()
{
    std::vector<Expected> all = {
        {kPhotoNormal, ResourceKind::Bitmap, 111, 95},   {kPhotoHover, ResourceKind::Bitmap, 111, 95},
        {kPhotoPressed, ResourceKind::Bitmap, 111, 95},  {kCloseNormal, ResourceKind::Bitmap, 67, 61},
        {kCloseHover, ResourceKind::Bitmap, 67, 61},     {kClosePressed, ResourceKind::Bitmap, 67, 61},
        {kPrevNormal, ResourceKind::Bitmap, 57, 41},     {kPrevHover, ResourceKind::Bitmap, 57, 41},
        {kPrevPressed, ResourceKind::Bitmap, 57, 41},    {kNextNormal, ResourceKind::Bitmap, 60, 41},
        {kNextHover, ResourceKind::Bitmap, 60, 41},      {kNextPressed, ResourceKind::Bitmap, 60, 41},
        {kPrintNormal, ResourceKind::Bitmap, 55, 45},    {kPrintHover, ResourceKind::Bitmap, 55, 45},
        {kPrintPressed, ResourceKind::Bitmap, 55, 45},   {kOkNormal, ResourceKind::Bitmap, 62, 45},
        {kOkHover, ResourceKind::Bitmap, 62, 45},        {kOkPressed, ResourceKind::Bitmap, 62, 45},
        {kCancelNormal, ResourceKind::Bitmap, 73, 45},   {kCancelHover, ResourceKind::Bitmap, 73, 45},
        {kCancelPressed, ResourceKind::Bitmap, 73, 45},  {kBrowseNormal, ResourceKind::Bitmap, 91, 35},
        {kBrowseHover, ResourceKind::Bitmap, 91, 35},    {kBrowsePressed, ResourceKind::Bitmap, 91, 35},
        {kConfigureNormal, ResourceKind::Bitmap, 85, 35}, {kConfigureHover, ResourceKind::Bitmap, 85, 35},
        {kConfigurePressed, ResourceKind::Bitmap, 85, 35},
        {kScrollLeftArrow, ResourceKind::Bitmap, 14, 12}, {kScrollRightArrow, ResourceKind::Bitmap, 14, 12},
        {kScrollTrack, ResourceKind::Bitmap, 1, 12},     {kScrollThumbMarked, ResourceKind::Bitmap, 25, 12},
        {kScrollThumbPlain, ResourceKind::Bitmap, 25, 12},
        {kFrameAboveStrip, ResourceKind::Bitmap, 146, 10}, {kFrameBelowStrip, ResourceKind::Bitmap, 146, 44},
        {kFrameAboveVideo, ResourceKind::Bitmap, 660, 10}, {kFrameBelowVideo, ResourceKind::Bitmap, 660, 10},
        {kFrameLeftOfVideo, ResourceKind::Bitmap, 10, 480}, {kFrameRightOfVideo, ResourceKind::Bitmap, 10, 480},
        {kFrameEffectListLeft, ResourceKind::Bitmap, 39, 105},
        {kFrameEffectListRight, ResourceKind::Bitmap, 10, 100},
        {kAboutLogo, ResourceKind::Bitmap, 115, 100},    {kNoCameraBanner, ResourceKind::Bitmap, 256, 32},
        {kStartupPictureSmall, ResourceKind::Jpeg, 320, 240},
        {kStartupPictureLarge, ResourceKind::Jpeg, 640, 480},
    };
    // Label ids come from the catalogue itself, so an added effect is checked for a label without
    // editing this table.
    for (const EffectEntry& effect : kEffectCatalogue)
        all.push_back({effect.labelId, ResourceKind::Bitmap, 80, 34});
    // Logo frames have consecutive ids: frame k is kFirstLogoFrame + k, and every frame is a
    // 115x100 JPEG.
    for (int k = 0; k < kLogoFrameCount; ++k)
        all.push_back({kFirstLogoFrame + k, ResourceKind::Jpeg, 115, 100});
    return all;
}

// Text for SCOPED_TRACE so a failure names its resource, e.g. id 7 of kind Jpeg gives "resource 7
// (JPEG)".
std::string Describe(const Expected& e)
{
    return "resource " + std::to_string(e.id) + (e.kind == ResourceKind::Jpeg ? " (JPEG)" : " (bitmap)");
}

// Only exact black (0, 0, 0) is the key colour; the thumb's body marker (0, 0, 1) differs in blue
// by one and is not key.
bool IsKey(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 0 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0;
}

// Key-black pixels not reachable from the border through other key-black
// pixels: holes the skinned button would punch into its own shape.
int EnclosedKeyPixels(const wxImage& image)
{
    // Breadth-first flood fill that starts at the border and passes only through key pixels, then
    // counts the key pixels it never reached.
    const int w = image.GetWidth(), h = image.GetHeight();
    // One flag per pixel, indexed y * w + x, set once a key pixel is known to connect to the
    // border.
    std::vector<char> outside(static_cast<size_t>(w) * h, 0);
    std::queue<std::pair<int, int>> todo;
    auto visit = [&](int x, int y) {
        // Rejects coordinates off the image, pixels already marked and non-key pixels, so each key
        // pixel is queued at most once.
        if (x < 0 || y < 0 || x >= w || y >= h || outside[y * w + x] || !IsKey(image, x, y))
            return;
        outside[y * w + x] = 1;
        todo.push({x, y});
    };
    // Seeds the fill from all four edges. Corners are visited twice, but the mark stops the second
    // visit.
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    // Spreads only to the four direct neighbours, never diagonally, so a black pixel touching the
    // outside only at a corner counts as enclosed.
    while (!todo.empty()) {
        const auto [x, y] = todo.front();
        todo.pop();
        visit(x + 1, y);
        visit(x - 1, y);
        visit(x, y + 1);
        visit(x, y - 1);
    }
    // Example: a 5x5 picture, black except for a one-pixel white ring around its centre. The
    // border and corners are reached, but the centre is not, so the result is 1.
    int enclosed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            enclosed += IsKey(image, x, y) && !outside[y * w + x];
    return enclosed;
}

} // namespace

TEST(ResourceStoreTest, EveryResourceIsThereWithItsSize)
{
    // Looks up the raw bytes by id and kind first; bitmaps are then fully decoded, while for JPEGs
    // only the header is read.
    for (const Expected& e : AllResources()) {
        SCOPED_TRACE(Describe(e));
        const std::optional<ResourceData> data = FindBuiltInResource(e.id, e.kind);
        ASSERT_TRUE(data.has_value());
        ASSERT_NE(nullptr, data->data);
        ASSERT_GT(data->size, 0u);
        if (e.kind == ResourceKind::Bitmap) {
            const wxImage image = LoadImageResource(e.id);
            ASSERT_TRUE(image.IsOk());
            EXPECT_EQ(e.width, image.GetWidth());
            EXPECT_EQ(e.height, image.GetHeight());
            // A loaded picture must carry no alpha channel; transparency comes only from the black
            // key colour.
            EXPECT_FALSE(image.HasAlpha()) << "bitmaps are plain 24-bit pictures";
        } else {
            JpegCodec::JpegInfo info;
            // ReadJpegInfo takes the dimensions and channel count from the stored bytes; three
            // channels means a colour picture, not a greyscale one.
            ASSERT_TRUE(JpegCodec::ReadJpegInfo(data->data, data->size, info));
            EXPECT_EQ(e.width, info.width);
            EXPECT_EQ(e.height, info.height);
            EXPECT_EQ(3, info.channels);
        }
    }
}

TEST(ResourceStoreTest, LookupIsByIdAndKind)
{
    // The lookup key is the pair of id and kind: 999 is in no entry, and a real id asked for under
    // the other kind finds nothing.
    EXPECT_FALSE(FindBuiltInResource(999, ResourceKind::Bitmap).has_value());
    EXPECT_FALSE(FindBuiltInResource(kFirstLogoFrame, ResourceKind::Bitmap).has_value()) << "logo frames are JPEG";
    EXPECT_FALSE(FindBuiltInResource(kPhotoNormal, ResourceKind::Jpeg).has_value()) << "buttons are bitmaps";
    // Every loader reports a missing id with a not-ok image, bitmap or bundle, or an empty list,
    // rather than failing some other way.
    EXPECT_FALSE(LoadImageResource(999).IsOk());
    EXPECT_FALSE(LoadBitmapResource(999).IsOk());
    EXPECT_FALSE(LoadImageResource(kStartupPictureLarge).IsOk()) << "a JPEG id is not a bitmap";
    EXPECT_TRUE(FindIconResources(999).empty());
    EXPECT_FALSE(LoadIconResource(999).IsOk());
}

// Effect labels have a block of ids to themselves, so that the label of a new
// effect cannot take another picture's id: every picture in the block is the
// label of an effect the program has.
TEST(ResourceStoreTest, EffectLabelBlockHoldsTheEffectsLabelsOnly)
{
    // Checked at compile time: the reserved id block must be large enough for every effect in the
    // catalogue.
    static_assert(kFirstEffectLabel + kEffectCount <= kEffectLabelEnd, "more effects than label ids");
    // Catalogue order fixes the label ids: effect i must use kFirstEffectLabel + i.
    for (int i = 0; i < kEffectCount; ++i)
        EXPECT_EQ(kEffectCatalogue[i].labelId, kFirstEffectLabel + i) << kEffectCatalogue[i].name;
    int labels = 0;
    // Scans the whole built-in table for ids inside the reserved block. Each must be a bitmap
    // below kFirstEffectLabel + kEffectCount, and the count must equal kEffectCount.
    for (std::size_t i = 0; i < kBuiltInResourceCount; ++i) {
        const BuiltInResource& resource = kBuiltInResources[i];
        if (resource.id < kFirstEffectLabel || resource.id >= kEffectLabelEnd)
            continue;
        ++labels;
        EXPECT_EQ(resource.kind, ResourceKind::Bitmap) << "resource " << resource.id;
        EXPECT_LT(resource.id, kFirstEffectLabel + kEffectCount)
            << "picture " << resource.id << " is the label of no effect";
    }
    EXPECT_EQ(labels, kEffectCount);
}

// Displays scaled by 2 or more draw the window artwork from copies of twice
// the size. The effect labels and the banner go into the GL view's own
// fixed-size pictures and have none.
TEST(ResourceStoreTest, WindowArtworkHasDoubleSizeCopies)
{
    // Counts the bitmaps that have a double-size copy. The final check needs more than 40, so an
    // entire group of copies cannot go missing unnoticed.
    int copies = 0;
    for (const Expected& e : AllResources()) {
        if (e.kind != ResourceKind::Bitmap)
            continue;
        SCOPED_TRACE(Describe(e));
        // The banner and anything in the label block are drawn only at their fixed size, so
        // LoadDoubleImageResource must return a not-ok image for them.
        const bool glPicture = e.id == kNoCameraBanner || (e.id >= kFirstEffectLabel && e.id < kEffectLabelEnd);
        const wxImage twice = LoadDoubleImageResource(e.id);
        if (glPicture) {
            EXPECT_FALSE(twice.IsOk());
            continue;
        }
        ++copies;
        ASSERT_TRUE(twice.IsOk());
        // Each dimension must be exactly doubled, e.g. 111x95 must give 222x190.
        EXPECT_EQ(2 * e.width, twice.GetWidth());
        EXPECT_EQ(2 * e.height, twice.GetHeight());
        EXPECT_FALSE(twice.HasAlpha());
    }
    EXPECT_GT(copies, 40);

    // The keyed buttons keep a key-coloured surround and no holes; the thumb its markers.
    for (int id : {kPhotoNormal, kCloseHover, kPrintPressed, kConfigureNormal}) {
        const wxImage twice = LoadDoubleImageResource(id);
        ASSERT_TRUE(twice.IsOk()) << id;
        EXPECT_TRUE(IsKey(twice, 0, 0)) << id;
        EXPECT_EQ(0, EnclosedKeyPixels(twice)) << id;
    }
    const wxImage thumb = LoadImageResource(kScrollThumbMarked);
    const wxImage thumbTwice = LoadDoubleImageResource(kScrollThumbMarked);
    ASSERT_TRUE(thumbTwice.IsOk());
    // Pixel (x, y) of the copy must equal pixel (x / 2, y / 2) of the original, e.g. (5, 3) maps
    // to (2, 1). Packing blue, red and green into one int compares all three channels exactly, so
    // marker values like blue 1 or 3 survive unblended.
    for (int y = 0; y < thumbTwice.GetHeight(); ++y)
        for (int x = 0; x < thumbTwice.GetWidth(); ++x)
            ASSERT_EQ(thumb.GetBlue(x / 2, y / 2) | thumb.GetRed(x / 2, y / 2) << 8 | thumb.GetGreen(x / 2, y / 2) << 16,
                      thumbTwice.GetBlue(x, y) | thumbTwice.GetRed(x, y) << 8 | thumbTwice.GetGreen(x, y) << 16)
                << "the thumb's pixels, markers included, each repeated at " << x << "," << y;
}

TEST(ResourceStoreTest, BitmapsForAScaleFactorMeasureTheSame)
{
    // At scale 1 the plain bitmap is returned; at 2 and 3 the double copy is returned with a scale
    // factor of 2 and the same logical size.
    const wxBitmap plain = LoadBitmapForScale(kPhotoNormal, 1.0);
    ASSERT_TRUE(plain.IsOk());
    EXPECT_EQ(wxSize(111, 95), plain.GetSize());
    for (double scale : {2.0, 3.0}) {
        SCOPED_TRACE(scale);
        const wxBitmap fine = LoadBitmapForScale(kPhotoNormal, scale);
        ASSERT_TRUE(fine.IsOk());
        EXPECT_EQ(wxSize(222, 190), fine.GetSize()) << "every pixel of the double-size copy";
        EXPECT_DOUBLE_EQ(2.0, fine.GetScaleFactor());
        EXPECT_EQ(wxSize(111, 95), fine.GetLogicalSize()) << "laid out as the plain one";
    }
    // For a picture without a copy, asking for scale 2 returns the plain 256x32 bitmap instead.
    EXPECT_EQ(wxSize(256, 32), LoadBitmapForScale(kNoCameraBanner, 2.0).GetSize()) << "no copy: the plain one";
    EXPECT_FALSE(LoadBitmapForScale(999, 2.0).IsOk());

    // The bundle reports the plain size as its default and returns the double copy when 1320x20 is
    // requested.
    const wxBitmapBundle bundle = LoadBitmapBundle(kFrameAboveVideo);
    ASSERT_TRUE(bundle.IsOk());
    EXPECT_EQ(wxSize(660, 10), bundle.GetDefaultSize());
    EXPECT_EQ(wxSize(1320, 20), bundle.GetBitmap(wxSize(1320, 20)).GetSize());
    EXPECT_FALSE(LoadBitmapBundle(999).IsOk());
}

TEST(ResourceStoreTest, BitmapsLoadForDrawing)
{
    const wxBitmap photo = LoadBitmapResource(kPhotoNormal);
    ASSERT_TRUE(photo.IsOk());
    EXPECT_EQ(111, photo.GetWidth());
    EXPECT_EQ(95, photo.GetHeight());
}

TEST(ResourceStoreTest, IconHasTheDesktopSizes)
{
    // The icon is stored as five images, which the bundle returns as 16, 32, 48, 128 and 256
    // pixels square, in that order.
    const std::vector<ResourceData> sizes = FindIconResources(kMainIcon);
    ASSERT_EQ(5u, sizes.size());
    const wxIconBundle bundle = LoadIconResource(kMainIcon);
    ASSERT_EQ(5u, bundle.GetIconCount());
    const int expected[] = {16, 32, 48, 128, 256};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(expected[i], bundle.GetIconByIndex(i).GetWidth());
        EXPECT_EQ(expected[i], bundle.GetIconByIndex(i).GetHeight());
    }
    const std::optional<ResourceData> largest = FindBuiltInResource(kMainIcon, ResourceKind::Icon);
    ASSERT_TRUE(largest.has_value());
    // Compares pointers: a single Icon lookup must return the very same stored bytes as the last,
    // 256-pixel entry of the list.
    EXPECT_EQ(sizes.back().data, largest->data);
}

// The skinned buttons draw every pixel that is not exactly black: black may
// surround a shape but never sit inside it.
TEST(ResourceStoreTest, ButtonShapesHaveNoKeyColouredHoles)
{
    // All 27 button images, three states for each of the nine buttons.
    const int buttonIds[] = {kPhotoNormal, kPhotoHover, kPhotoPressed, kCloseNormal, kCloseHover,
                             kClosePressed, kPrevNormal, kPrevHover, kPrevPressed, kNextNormal,
                             kNextHover, kNextPressed, kPrintNormal, kPrintHover, kPrintPressed,
                             kOkNormal, kOkHover, kOkPressed, kCancelNormal, kCancelHover,
                             kCancelPressed, kBrowseNormal, kBrowseHover, kBrowsePressed,
                             kConfigureNormal, kConfigureHover, kConfigurePressed};
    for (int id : buttonIds) {
        SCOPED_TRACE("button bitmap " + std::to_string(id));
        const wxImage image = LoadImageResource(id);
        ASSERT_TRUE(image.IsOk());
        // The corner must be key black and the centre must not, which shows the shape sits inside
        // a key-coloured surround.
        EXPECT_TRUE(IsKey(image, 0, 0)) << "the corner around the shape is the key colour";
        EXPECT_FALSE(IsKey(image, image.GetWidth() / 2, image.GetHeight() / 2));
        EXPECT_EQ(0, EnclosedKeyPixels(image));
    }
}

// The scroll bar recolours the thumb by exact marker values.
TEST(ResourceStoreTest, ThumbCarriesTheMarkerColours)
{
    const wxImage thumb = LoadImageResource(kScrollThumbMarked);
    ASSERT_TRUE(thumb.IsOk());
    // Tallies each marker colour: body (0, 0, 1), left end (0, 0, 3), right end (0, 0, 4) and the
    // grey outline (64, 64, 64).
    int body = 0, leftEnd = 0, rightEnd = 0, outline = 0;
    for (int y = 0; y < thumb.GetHeight(); ++y)
        for (int x = 0; x < thumb.GetWidth(); ++x) {
            const int r = thumb.GetRed(x, y), g = thumb.GetGreen(x, y), b = thumb.GetBlue(x, y);
            if (r == 0 && g == 0 && b == 1)
                ++body;
            if (r == 0 && g == 0 && b == 3) {
                ++leftEnd;
                // The thumb is 25 pixels wide, so GetWidth() / 2 is 12: left-end markers must lie
                // at x < 12 and right-end markers at x >= 12.
                EXPECT_LT(x, thumb.GetWidth() / 2) << "left-end marker at " << x << "," << y;
            }
            if (r == 0 && g == 0 && b == 4) {
                ++rightEnd;
                EXPECT_GE(x, thumb.GetWidth() / 2) << "right-end marker at " << x << "," << y;
            }
            if (r == 64 && g == 64 && b == 64)
                ++outline;
        }
    // The thumb holds 25 x 12 = 300 pixels, so this requires more than half of them to be body
    // colour.
    EXPECT_GT(body, 150);
    EXPECT_GT(leftEnd, 0);
    EXPECT_GT(rightEnd, 0);
    EXPECT_GT(outline, 30);
    // (12, 6) is the middle of the 25x12 thumb; the comparison with 1 checks the boolean result of
    // the colour test.
    EXPECT_EQ(1, thumb.GetRed(12, 6) == 0 && thumb.GetGreen(12, 6) == 0 && thumb.GetBlue(12, 6) == 1)
        << "the middle of the thumb is body";
}

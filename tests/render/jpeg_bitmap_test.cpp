// CJpegBitmap::LoadJpegResource on the built-in JPEG pictures.
#include "render/jpeg_bitmap.h"
#include "resources/resource_ids.h"
#include "resources/resource_store.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdlib>

using namespace ResourceId;

TEST(JpegBitmapTest, PicturesLoadAtTheirPixelSize)
{
    struct Case { int id, width, height; };
    // The last logo frame is derived as kFirstLogoFrame + kLogoFrameCount - 1, so both ends of the
    // frame range are loaded, and each is expected at 115x100.
    const Case cases[] = {{kStartupPictureSmall, 320, 240}, {kStartupPictureLarge, 640, 480},
                          {kFirstLogoFrame, 115, 100}, {kFirstLogoFrame + kLogoFrameCount - 1, 115, 100}};
    for (const Case& c : cases) {
        // A fresh holder for each case, because a holder that already has a bitmap refuses a
        // second load (see HolderWithABitmapKeepsIt).
        CJpegBitmap holder;
        ASSERT_TRUE(holder.LoadJpegResource(c.id)) << c.id;
        EXPECT_EQ(c.width, holder.GetBitmap().GetWidth()) << c.id;
        EXPECT_EQ(c.height, holder.GetBitmap().GetHeight()) << c.id;
    }
}

// Compared with an independent decoder (wx's own JPEG reader): same size, same
// orientation, same colour order.
TEST(JpegBitmapTest, PictureIsUprightWithItsColours)
{
    CJpegBitmap holder(*wxWHITE);
    ASSERT_TRUE(holder.LoadJpegResource(kStartupPictureLarge));
    const wxImage ours = holder.GetBitmap().ConvertToImage();

    const std::optional<ResourceData> data = FindBuiltInResource(kStartupPictureLarge, ResourceKind::Jpeg);
    ASSERT_TRUE(data.has_value());
    // The JPEG handler is added only when it is absent, so running this test again does not
    // register a second one.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    // The reference decodes the very bytes the holder read, straight from memory, so any
    // difference comes from the decoders alone.
    wxMemoryInputStream stream(data->data, data->size);
    wxImage reference;
    ASSERT_TRUE(reference.LoadFile(stream, wxBITMAP_TYPE_JPEG));
    ASSERT_EQ(reference.GetSize(), ours.GetSize());

    int worst = 0;
    // Every third pixel in each direction: on 640x480 that is 214 x 160 = 34240 samples, enough to
    // catch a flip or a swapped channel.
    for (int y = 0; y < ours.GetHeight(); y += 3)
        for (int x = 0; x < ours.GetWidth(); x += 3) {
            worst = std::max({worst, std::abs(ours.GetRed(x, y) - reference.GetRed(x, y)),
                              std::abs(ours.GetGreen(x, y) - reference.GetGreen(x, y)),
                              std::abs(ours.GetBlue(x, y) - reference.GetBlue(x, y))});
        }
    EXPECT_LE(worst, 4) << "decoders may round differently, but by a few levels at most";
    // The wordmark is in the lower part of the picture: yellow there, dark at the top.
    EXPECT_LT(ours.GetRed(320, 4) + ours.GetGreen(320, 4), 200);
}

TEST(JpegBitmapTest, HolderWithABitmapKeepsIt)
{
    CJpegBitmap holder;
    ASSERT_TRUE(holder.LoadJpegResource(kStartupPictureSmall));
    const wxBitmap before = holder.GetBitmap();
    // The second load returns false, and the holder keeps its first bitmap: the same bitmap by
    // IsSameAs, and still 320 wide rather than 640.
    EXPECT_FALSE(holder.LoadJpegResource(kStartupPictureLarge));
    EXPECT_TRUE(holder.GetBitmap().IsSameAs(before));
    EXPECT_EQ(320, holder.GetBitmap().GetWidth());
}

TEST(JpegBitmapTest, MissingOrNonJpegResourceLeavesTheHolderEmpty)
{
    // 999 should match no resource, while kPhotoNormal exists but is not of the JPEG kind; each
    // must fail without creating a bitmap.
    for (int id : {999, kPhotoNormal /* a bitmap, not a JPEG */}) {
        CJpegBitmap holder;
        EXPECT_FALSE(holder.LoadJpegResource(id)) << id;
        EXPECT_FALSE(holder.HasBitmap()) << id;
    }
}

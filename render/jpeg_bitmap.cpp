#include "render/jpeg_bitmap.h"

#include "base/jpeg_codec.h"
#include "resources/resource_store.h"

#include <wx/image.h>

#include <cstring>

CJpegBitmap::CJpegBitmap(const wxColour& background) : background_(background) {}

bool CJpegBitmap::LoadJpegResource(int resourceId, std::optional<wxColour> background)
{
    if (HasBitmap())
        return false;
    const std::optional<ResourceData> resource = FindBuiltInResource(resourceId, ResourceKind::Jpeg);
    if (!resource || resource->size == 0)
        return false;

    JpegCodec::DecodeOptions options;
    options.format = JpegCodec::PixelFormat::Rgb; // wxImage's layout: RGB rows from the top
    options.order = JpegCodec::RowOrder::TopDown;
    options.rowAlignment = 1;
    JpegCodec::DecodedPicture picture;
    if (!JpegCodec::DecodeJpeg(resource->data, resource->size, options, picture))
        return false;

    // The picture covers the whole bitmap, so the fill only shows where the
    // picture itself is missing; it is done all the same, as the holder promises.
    wxImage image(picture.width, picture.height, false);
    if (!image.IsOk())
        return false;
    const wxColour fill = background ? *background : background_;
    if (fill.IsOk())
        image.SetRGB(wxRect(0, 0, picture.width, picture.height), fill.Red(), fill.Green(), fill.Blue());
    std::memcpy(image.GetData(), picture.pixels.data(), picture.pixels.size());

    wxBitmap bitmap(image);
    if (!bitmap.IsOk())
        return false;
    bitmap_ = bitmap;
    return true;
}

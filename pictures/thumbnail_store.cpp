#include "pictures/thumbnail_store.h"

#include "base/jpeg_codec.h"
#include "pictures/picture_constants.h"

#include <wx/bitmap.h>
#include <wx/dc.h>

void CThumbnailStore::Add(const CPicture& thumbnail)
{
    std::vector<std::uint8_t> kept;
    JpegCodec::EncodedJpeg jpeg;
    JpegCodec::EncodeOptions options;
    options.quality = PictureConst::kThumbnailJpegQuality;
    if (thumbnail.Width() == PictureConst::kThumbnailWidth && thumbnail.Height() == PictureConst::kThumbnailHeight &&
        thumbnail.BytesPerPixel() == 3 &&
        thumbnail.pixels.size() >= thumbnail.RowBytes() * static_cast<std::size_t>(thumbnail.Height()) &&
        JpegCodec::EncodeJpeg(thumbnail.pixels.data(), thumbnail.Width(), thumbnail.Height(), thumbnail.RowBytes(),
                              options, jpeg))
        kept.assign(jpeg.data.get(), jpeg.data.get() + jpeg.size);
    thumbnails_.push_back(std::move(kept));
}

void CThumbnailStore::Remove(int index)
{
    if (index >= 0 && index < PictureCount())
        thumbnails_.erase(thumbnails_.begin() + index);
}

wxImage CThumbnailStore::Image(int index) const
{
    wxImage image(PictureConst::kThumbnailWidth, PictureConst::kThumbnailHeight, true);
    if (index < 0 || index >= PictureCount() || thumbnails_[index].empty())
        return image;
    const std::vector<std::uint8_t>& jpeg = thumbnails_[index];
    JpegCodec::JpegInfo info;
    JpegCodec::DecodeOptions options;
    options.format = JpegCodec::PixelFormat::Rgb;
    options.order = JpegCodec::RowOrder::TopDown;
    options.rowAlignment = 1;
    if (JpegCodec::ReadJpegInfo(jpeg.data(), jpeg.size(), info) && info.width == image.GetWidth() &&
        info.height == image.GetHeight())
        JpegCodec::DecodeJpegInto(jpeg.data(), jpeg.size(), info, options, image.GetData(),
                                  static_cast<std::size_t>(info.width) * 3);
    return image;
}

std::size_t CThumbnailStore::KeptBytes(int index) const
{
    return index >= 0 && index < PictureCount() ? thumbnails_[index].capacity() : 0;
}

wxSize CThumbnailStore::PictureSize() const
{
    return wxSize(PictureConst::kThumbnailWidth, PictureConst::kThumbnailHeight);
}

void CThumbnailStore::DrawPicture(int index, wxDC& dc, int x, int y) const
{
    // Made for this drawing and let go after it.
    dc.DrawBitmap(wxBitmap(Image(index), 24), x, y, false);
}

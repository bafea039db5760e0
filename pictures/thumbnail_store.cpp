/*
 * Keeps strip thumbnails as JPEG bytes together with the size each one was made at. Add encodes a
 * thumbnail only when its size and pixel layout match what was asked for; otherwise it stores
 * empty bytes, which show as black. Image decodes the bytes back into a wxImage of the kept size.
 * DrawPicture makes a bitmap from that image only for the time of one drawing.
 */
#include "pictures/thumbnail_store.h"

#include "base/jpeg_codec.h"
#include "pictures/picture_constants.h"

#include <wx/bitmap.h>
#include <wx/dc.h>

void CThumbnailStore::Add(const CPicture& thumbnail, const ThumbnailSize& size)
{
    std::vector<std::uint8_t> kept;
    JpegCodec::EncodedJpeg jpeg;
    JpegCodec::EncodeOptions options;
    options.quality = PictureConst::kThumbnailJpegQuality;
    // Encodes only a 3-byte-per-pixel picture of exactly the asked size whose buffer covers every
    // row; with rows of 384 bytes and 96 rows it needs at least 36864 bytes.
    if (thumbnail.Width() == size.width && thumbnail.Height() == size.height &&
        thumbnail.BytesPerPixel() == 3 &&
        thumbnail.pixels.size() >= thumbnail.RowBytes() * static_cast<std::size_t>(thumbnail.Height()) &&
        JpegCodec::EncodeJpeg(thumbnail.pixels.data(), thumbnail.Width(), thumbnail.Height(), thumbnail.RowBytes(),
                              options, jpeg))
        kept.assign(jpeg.data.get(), jpeg.data.get() + jpeg.size);
    // Appended even when nothing could be kept, so that the indices stay in step with the strip's
    // pictures.
    thumbnails_.push_back(Kept{size, std::move(kept)});
}

void CThumbnailStore::Remove(int index)
{
    if (index >= 0 && index < PictureCount())
        thumbnails_.erase(thumbnails_.begin() + index);
}

ThumbnailSize CThumbnailStore::SizeOf(int index) const
{
    // An index out of range gets the size at scale 1.
    return index >= 0 && index < PictureCount() ? thumbnails_[index].size : ThumbnailSizeAt(1.0);
}

wxImage CThumbnailStore::Image(int index) const
{
    const ThumbnailSize size = SizeOf(index);
    // Made cleared to black, which is what the early return and a failed decode leave.
    wxImage image(size.width, size.height, true);
    if (index < 0 || index >= PictureCount() || thumbnails_[index].jpeg.empty())
        return image;
    const std::vector<std::uint8_t>& jpeg = thumbnails_[index].jpeg;
    JpegCodec::JpegInfo info;
    JpegCodec::DecodeOptions options;
    options.format = JpegCodec::PixelFormat::Rgb;
    options.order = JpegCodec::RowOrder::TopDown;
    options.rowAlignment = 1;
    // Decodes only when the header's size matches the image, as RGB rows with no padding, width ×
    // 3 bytes apart, which is how wxImage lays out its data.
    if (JpegCodec::ReadJpegInfo(jpeg.data(), jpeg.size(), info) && info.width == image.GetWidth() &&
        info.height == image.GetHeight())
        JpegCodec::DecodeJpegInto(jpeg.data(), jpeg.size(), info, options, image.GetData(),
                                  static_cast<std::size_t>(info.width) * 3);
    return image;
}

std::size_t CThumbnailStore::KeptBytes(int index) const
{
    // Reports capacity rather than size, which is the memory the vector actually holds.
    return index >= 0 && index < PictureCount() ? thumbnails_[index].jpeg.capacity() : 0;
}

wxSize CThumbnailStore::PictureSize() const
{
    return wxSize(PictureConst::kThumbnailWidth, PictureConst::kThumbnailHeight);
}

// Draws a 24-bit bitmap carrying the kept scale factor, so that real pixels appear at the logical
// 128 x 96 size.
void CThumbnailStore::DrawPicture(int index, wxDC& dc, int x, int y) const
{
    // Made for this drawing and let go after it.
    dc.DrawBitmap(wxBitmap(Image(index), 24, SizeOf(index).scale), x, y, false);
}

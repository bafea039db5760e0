// The strip's thumbnails, kept compactly: each 128 x 96 thumbnail as a small
// JPEG (some 5 kB where its pixels would take 36 kB, and a toolkit bitmap
// 48 kB more of X shared memory). A thumbnail becomes a bitmap only while it
// is drawn, so no bitmap is held for a picture out of sight, however many
// pictures are taken. On a scaled display the thumbnails are kept at the
// screen's real pixels and drawn as bitmaps of that scale factor: 128 x 96
// logical pixels, as sharp as the screen shows them.
#pragma once

#include "base/picture.h"
#include "controls/list_pictures.h"
#include "pictures/picture_resize.h"

#include <wx/image.h>

#include <cstdint>
#include <vector>

class CThumbnailStore : public IListPictures {
public:
    // Appends a thumbnail of the given size (a picture of another size or one
    // that cannot be kept is shown black).
    void Add(const CPicture& thumbnail, const ThumbnailSize& size = ThumbnailSizeAt(1.0));
    // Takes thumbnail index out; the ones after it move up one place.
    void Remove(int index);

    // Thumbnail index as an image of its real pixels (black when it was not kept).
    wxImage Image(int index) const;
    // The size thumbnail index was kept at (128 x 96 at scale 1 for none).
    ThumbnailSize SizeOf(int index) const;
    // Bytes held for thumbnail index.
    std::size_t KeptBytes(int index) const;

    // IListPictures
    wxSize PictureSize() const override;
    int PictureCount() const override { return static_cast<int>(thumbnails_.size()); }
    void DrawPicture(int index, wxDC& dc, int x, int y) const override;

private:
    struct Kept {
        ThumbnailSize size;
        std::vector<std::uint8_t> jpeg; // empty: black
    };
    std::vector<Kept> thumbnails_;
};

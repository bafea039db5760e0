// The effect list's contents: kEffectCount 80 x 94 pictures, one per effect (its
// live preview above its label), copied from the GL view's preview buffers.
// The pictures keep their logical size at any display scale: a buffer made at
// the screen's real pixels becomes a bitmap of that scale factor.
// The first refresh fills the list, every later one replaces the pictures.
#pragma once

#include "render/preview_size.h"

#include <wx/imaglist.h>

#include <cstdint>
#include <functional>

class CNoScrollListCtrl;

class CEffectPreviewList {
public:
    // The buffer of an effect (bottom-up BGR of the previews' size), or null
    // when there is none.
    using BufferSource = std::function<const std::uint8_t*(int effect)>;

    explicit CEffectPreviewList(CNoScrollListCtrl& list);

    // Copies every effect's buffer, all of the given size, into the list.
    // The first time, appends one item per effect (image index = item index =
    // effect index) at x = 88 i + 8, y = 1. Returns true when this refresh
    // filled the list.
    bool Refresh(const BufferSource& buffers, const PreviewSize& size = PreviewSize());

    bool IsFilled() const { return filled_; }
    wxImageList& Images() { return images_; }

    // A bottom-up BGR buffer of the given size as a bitmap for the list: the
    // buffer's pixels at the size's scale factor, 80 x 94 logical pixels.
    static wxBitmap BitmapFromBuffer(const std::uint8_t* buffer, const PreviewSize& size = PreviewSize());

private:
    CNoScrollListCtrl& list_;
    wxImageList images_;
    bool filled_ = false;
};

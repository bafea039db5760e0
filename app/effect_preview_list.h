// The effect list's contents: kEffectCount 80 x 94 pictures, one per effect (its
// live preview above its label), copied from the GL view's preview buffers.
// The first refresh fills the list, every later one replaces the pictures.
#pragma once

#include <wx/imaglist.h>

#include <cstdint>
#include <functional>

class CNoScrollListCtrl;

class CEffectPreviewList {
public:
    // The buffer of an effect (80 x 94, bottom-up BGR), or null when there is none.
    using BufferSource = std::function<const std::uint8_t*(int effect)>;

    explicit CEffectPreviewList(CNoScrollListCtrl& list);

    // Copies every effect's buffer into the list. The first time, appends one
    // item per effect (image index = item index = effect index) at
    // x = 88 i + 8, y = 1. Returns true when this refresh filled the list.
    bool Refresh(const BufferSource& buffers);

    bool IsFilled() const { return filled_; }
    wxImageList& Images() { return images_; }

    // An 80 x 94 bottom-up BGR buffer as a bitmap for the list.
    static wxBitmap BitmapFromBuffer(const std::uint8_t* buffer);

private:
    CNoScrollListCtrl& list_;
    wxImageList images_;
    bool filled_ = false;
};

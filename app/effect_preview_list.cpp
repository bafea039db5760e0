/*
 * Turns each effect's bottom-up BGR preview buffer into a top-down RGB bitmap at the buffer's
 * scale factor, and puts it in the list's image list. The first Refresh appends one image and one
 * positioned item per effect. Later refreshes replace the image at the same index and move the
 * item only horizontally, keeping its current y.
 */
#include "app/effect_preview_list.h"

#include "app/app_constants.h"
#include "controls/no_scroll_list_ctrl.h"
#include "render/meshes/effect_catalogue.h"
#include "render/render_constants.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/wupdlock.h>

CEffectPreviewList::CEffectPreviewList(CNoScrollListCtrl& list)
    : list_(list), images_(RenderConst::kPreviewWidth, RenderConst::kPreviewBufferHeight, false, 1)
{
    list_.SetImageList(&images_);
}

wxBitmap CEffectPreviewList::BitmapFromBuffer(const std::uint8_t* buffer, const PreviewSize& size)
{
    const int width = size.width;
    const int height = size.Height();
    wxImage image(width, height, false);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < height; ++y) {
        // Row 0 of the buffer is the bottom row of the picture.
        const std::uint8_t* source = buffer + static_cast<size_t>(height - 1 - y) * size.RowBytes();
        unsigned char* target = rgb + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            // Bytes 0 and 2 of each pixel trade places, so the buffer's BGR becomes wxImage's RGB.
            target[3 * x] = source[3 * x + 2];
            target[3 * x + 1] = source[3 * x + 1];
            target[3 * x + 2] = source[3 * x];
        }
    }
    return wxBitmap(image, 24, size.scale);
}

bool CEffectPreviewList::Refresh(const BufferSource& buffers, const PreviewSize& size)
{
    // This is decided once, before the loop. filled_ becomes true after the first call even if
    // every buffer was null and no item was added.
    const bool filling = !filled_;
    for (int effect = 0; effect < kEffectCount; ++effect) {
        const std::uint8_t* buffer = buffers ? buffers(effect) : nullptr;
        if (!buffer)
            continue;
        const wxBitmap bitmap = BitmapFromBuffer(buffer, size);
        wxWindowUpdateLocker noRedraw(&list_);
        const int x = AppConst::kEffectItemSpacing * effect + AppConst::kEffectItemX0;
        if (filling) {
            const int image = images_.Add(bitmap);
            const int item = list_.InsertItem(list_.GetItemCount(), wxString(), image);
            list_.SetItemPosition(item, wxPoint(x, AppConst::kEffectItemY));
        } else if (effect < list_.GetItemCount()) {
            images_.Replace(effect, bitmap);
            list_.SetItemPosition(effect, wxPoint(x, list_.GetItemPosition(effect).y));
            list_.RefreshItem(effect);
        }
    }
    filled_ = true;
    return filling;
}

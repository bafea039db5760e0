/*
 * Draws centred bold text on a coloured bitmap with the toolkit and copies it into a caller's
 * bottom-up BGR buffer. The result is either a yellow effect label or a red-on-black no-camera
 * banner.
 */
#include "render/preview_labels.h"

#include "render/bgr_rows.h"
#include "render/render_constants.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

using namespace RenderConst;

namespace {

const char* const kEffectNames[] = {"Normal", "Dent",   "Wide",  "Squash", "Long",  "Stretch",
                                    "Wobble", "Chin",   "Pear",  "Bulge",  "Thin",  "Pinch",
                                    "Swirl",  "Twister", "Mirror", "Mirror 2"};

wxImage DrawTextPicture(int width, int height, const wxString& text, const wxColour& ink,
                        const wxColour& paper)
{
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(paper));
        dc.Clear();
        dc.SetFont(wxFontInfo(10).Bold());
        dc.SetTextForeground(ink);
        const wxSize extent = dc.GetTextExtent(text);
        dc.DrawText(text, (width - extent.x) / 2, (height - extent.y) / 2);
    }
    return bitmap.ConvertToImage();
}

} // namespace

void RenderPreviewLabel(int effect, std::uint8_t* previewBuffer)
{
    // Masking with 15 keeps any effect number within the sixteen names: 17 gives "Dent".
    const wxImage label = DrawTextPicture(kPreviewWidth, kLabelHeight, kEffectNames[effect & 15],
                                          wxColour(40, 20, 0), wxColour(255, 225, 0));
    // The row stride passed is the picture's width in bytes: 240 here and 768 for the banner.
    CopyImageToBottomUpBgr(label, previewBuffer, kPreviewRowBytes);
}

void RenderNoCameraBanner(std::uint8_t* bannerImage)
{
    const wxImage banner = DrawTextPicture(kBannerWidth, kBannerHeight, "No camera detected",
                                           wxColour(255, 0, 0), wxColour(0, 0, 0));
    CopyImageToBottomUpBgr(banner, bannerImage, kBannerWidth * 3);
}

/*
 * Computes the one factor the main form is shrunk by, and scales rectangles edge by edge for
 * placing its controls.
 */
#include "app/main_form_layout.h"

#include <wx/math.h>

#include <algorithm>

namespace FormLayout {

double ScaleToFit(const wxSize& room)
{
    const double across = static_cast<double>(room.x) / AppConst::kFormWidth;
    const double down = static_cast<double>(room.y) / AppConst::kMinClientHeight;
    return std::clamp(std::min(across, down), kSmallestScale, 1.0);
}

wxRect ScaledRect(const wxRect& drawn, double scale)
{
    if (scale == 1.0)
        return drawn;
    const int left = wxRound(drawn.x * scale);
    const int top = wxRound(drawn.y * scale);
    // Edges, not widths, are rounded: at 0.5, the pieces at 151 (width 660) and 801 (width 10)
    // both end at wxRound(405.5) = 406.
    const int right = wxRound((drawn.x + drawn.width) * scale);
    const int bottom = wxRound((drawn.y + drawn.height) * scale);
    return wxRect(left, top, right - left, bottom - top);
}

} // namespace FormLayout

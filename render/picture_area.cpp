/*
 * Fits the largest whole number of aspect steps into a space and centres that area.
 */
#include "render/picture_area.h"

#include "render/render_constants.h"

#include <algorithm>

using namespace RenderConst;

wxRect FourByThreeAreaIn(const wxSize& space)
{
    const int steps = std::min(space.x / kPictureAspectWidth, space.y / kPictureAspectHeight);
    // A space smaller than one step is returned whole.
    if (steps <= 0)
        return wxRect(wxPoint(0, 0), space);
    const wxSize size(steps * kPictureAspectWidth, steps * kPictureAspectHeight);
    return wxRect(wxPoint((space.x - size.x) / 2, (space.y - size.y) / 2), size);
}

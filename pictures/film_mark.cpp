/*
 * Paints a film strip into a thumbnail in place: a black band down each side, then light grey
 * holes at a fixed spacing down both bands. All sizes are scaled by the thumbnail's width against
 * the usual thumbnail width.
 */
#include "pictures/film_mark.h"

#include "pictures/picture_constants.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace PictureConst;

namespace {

void Fill(CPicture& picture, int x0, int y0, int width, int height, std::uint8_t grey)
{
    // Rows outside the picture are skipped, and a span reaching past either side is not drawn at
    // all rather than cut.
    for (int y = y0; y < y0 + height && y < picture.Height(); ++y)
        if (y >= 0 && x0 >= 0 && x0 + width <= picture.Width())
            std::memset(picture.Row(y) + static_cast<std::size_t>(x0) * 3, grey, static_cast<std::size_t>(width) * 3);
}

} // namespace

void MarkAsFilm(CPicture& thumbnail)
{
    if (thumbnail.IsEmpty() || thumbnail.BytesPerPixel() != 3 || thumbnail.Width() < 4 * kFilmBandWidth)
        return;
    // A thumbnail made at a display's real pixels gets the mark in
    // proportion, so that it looks the same on the screen.
    const double scale = static_cast<double>(thumbnail.Width()) / kThumbnailWidth;
    // At width 256 the scale is 2, giving a band 20 wide and holes 8 by 12 every 24 rows. The
    // minimum of 1 keeps every part visible on a narrow thumbnail.
    const auto scaled = [scale](int length) { return std::max(1, static_cast<int>(std::lround(length * scale))); };
    const int bandWidth = scaled(kFilmBandWidth), holeWidth = scaled(kFilmHoleWidth);
    const int holeHeight = scaled(kFilmHoleHeight), holeSpacing = scaled(kFilmHoleSpacing);
    const int right = thumbnail.Width() - bandWidth;
    Fill(thumbnail, 0, 0, bandWidth, thumbnail.Height(), 0);
    Fill(thumbnail, right, 0, bandWidth, thumbnail.Height(), 0);
    const int holeX = (bandWidth - holeWidth) / 2;
    for (int y = holeSpacing / 2 - holeHeight / 2; y + holeHeight <= thumbnail.Height(); y += holeSpacing) {
        Fill(thumbnail, holeX, y, holeWidth, holeHeight, kFilmHoleGrey);
        Fill(thumbnail, right + holeX, y, holeWidth, holeHeight, kFilmHoleGrey);
    }
}

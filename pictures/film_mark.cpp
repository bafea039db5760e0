#include "pictures/film_mark.h"

#include "pictures/picture_constants.h"

#include <cstring>

using namespace PictureConst;

namespace {

void Fill(CPicture& picture, int x0, int y0, int width, int height, std::uint8_t grey)
{
    for (int y = y0; y < y0 + height && y < picture.Height(); ++y)
        if (y >= 0 && x0 >= 0 && x0 + width <= picture.Width())
            std::memset(picture.Row(y) + static_cast<std::size_t>(x0) * 3, grey, static_cast<std::size_t>(width) * 3);
}

} // namespace

void MarkAsFilm(CPicture& thumbnail)
{
    if (thumbnail.IsEmpty() || thumbnail.BytesPerPixel() != 3 || thumbnail.Width() < 4 * kFilmBandWidth)
        return;
    const int right = thumbnail.Width() - kFilmBandWidth;
    Fill(thumbnail, 0, 0, kFilmBandWidth, thumbnail.Height(), 0);
    Fill(thumbnail, right, 0, kFilmBandWidth, thumbnail.Height(), 0);
    const int holeX = (kFilmBandWidth - kFilmHoleWidth) / 2;
    for (int y = kFilmHoleSpacing / 2 - kFilmHoleHeight / 2; y + kFilmHoleHeight <= thumbnail.Height();
         y += kFilmHoleSpacing) {
        Fill(thumbnail, holeX, y, kFilmHoleWidth, kFilmHoleHeight, kFilmHoleGrey);
        Fill(thumbnail, right + holeX, y, kFilmHoleWidth, kFilmHoleHeight, kFilmHoleGrey);
    }
}

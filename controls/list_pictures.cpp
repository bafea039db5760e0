/*
 * Adapts a borrowed wxImageList to IListPictures by forwarding size, count and drawing straight to
 * it.
 */
#include "controls/list_pictures.h"

#include <wx/imaglist.h>

wxSize CImageListPictures::PictureSize() const { return images_.GetSize(); }

int CImageListPictures::PictureCount() const { return images_.GetImageCount(); }

void CImageListPictures::DrawPicture(int index, wxDC& dc, int x, int y) const
{
    images_.Draw(index, dc, x, y, wxIMAGELIST_DRAW_NORMAL, true);
}

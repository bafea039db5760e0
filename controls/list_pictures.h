// Where a CNoScrollListCtrl gets its items' pictures from: anything that can
// draw picture n of one size at a place on a DC. The effect list keeps its
// pictures as toolkit bitmaps (a wxImageList); the picture strip keeps its
// thumbnails compactly and makes a bitmap only to draw one in sight.
#pragma once

#include <wx/gdicmn.h>

class wxDC;
class wxImageList;

class IListPictures {
public:
    virtual ~IListPictures() = default;
    // The size of every picture.
    virtual wxSize PictureSize() const = 0;
    virtual int PictureCount() const = 0;
    // Draws picture index (0 .. PictureCount() - 1) with its top-left corner at x, y.
    virtual void DrawPicture(int index, wxDC& dc, int x, int y) const = 0;
};

// The pictures of a wxImageList (not owned).
class CImageListPictures : public IListPictures {
public:
    explicit CImageListPictures(wxImageList& images) : images_(images) {}
    wxSize PictureSize() const override;
    int PictureCount() const override;
    void DrawPicture(int index, wxDC& dc, int x, int y) const override;

private:
    wxImageList& images_;
};

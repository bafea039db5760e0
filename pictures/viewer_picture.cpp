#include "pictures/viewer_picture.h"

#include "pictures/picture_constants.h"
#include "pictures/picture_jpeg.h"
#include "pictures/picture_resize.h"

#include <utility>

using namespace PictureConst;

bool LoadViewerPicture(const std::string& path, CPicture& picture)
{
    picture = CPicture();
    CPicture decoded;
    if (!DecodeJpegFile(path, decoded))
        return false;
    if (decoded.Width() > kViewerPictureWidth || decoded.Height() > kViewerPictureHeight) {
        CPicture squeezed = ResamplePicture(decoded, kViewerPictureWidth, kViewerPictureHeight);
        if (!squeezed.IsEmpty()) // without the memory for it, the picture is shown as it is
            decoded = std::move(squeezed);
    }
    // Grey files (not the program's own) are held in colour, like every other
    // picture, for showing and printing; kept grey if that fails.
    ExpandToBgr(decoded);
    picture = std::move(decoded);
    return true;
}

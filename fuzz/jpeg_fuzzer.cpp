// Fuzz target: a JPEG file in the save folder, read as the picture viewer
// reads it (decoded, squeezed to the picture area when larger, in colour).
#include "fuzz_input_file.h"

#include "pictures/picture_constants.h"
#include "pictures/viewer_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile file("1700000000.jpg");
    CPicture picture;
    if (!LoadViewerPicture(file.Write(data, size), picture)) {
        FUZZ_CHECK(picture.IsEmpty());
        return 0;
    }
    FUZZ_CHECK(picture.header.bitCount == 24);
    FUZZ_CHECK(picture.Width() > 0 && picture.Height() > 0);
    FUZZ_CHECK(picture.Width() <= PictureConst::kViewerPictureWidth);
    FUZZ_CHECK(picture.Height() <= PictureConst::kViewerPictureHeight);
    FUZZ_CHECK(picture.pixels.size() == picture.RowBytes() * static_cast<std::size_t>(picture.Height()));
    return 0;
}

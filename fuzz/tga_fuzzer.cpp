// Fuzz target: a TGA file (the overlay font "512.fnt" is one) read as the
// program reads it, through ReadImageFile, short of the GL upload.
#include "fuzz_input_file.h"

#include "render/image_reader.h"
#include "render/render_constants.h"

#include <GL/gl.h>

namespace {

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile file("input.tga");
    TextureRecord record;
    const bool ok = ReadImageFile(file.Write(data, size), record, false, false);

    FUZZ_CHECK(ok == record.loaded);
    FUZZ_CHECK(record.pixels.size() ==
               static_cast<std::size_t>(record.width) * record.height * record.components);
    if (ok) {
        FUZZ_CHECK(record.components == 3 || record.components == 4);
        FUZZ_CHECK(record.format == (record.components == 4 ? GL_RGBA : GL_RGB));
        FUZZ_CHECK(record.sourceWidth > 0 && record.sourceWidth <= ImageReaderConst::kMaxImageSide);
        FUZZ_CHECK(record.sourceHeight > 0 && record.sourceHeight <= ImageReaderConst::kMaxImageSide);
        FUZZ_CHECK(IsPowerOfTwo(record.width) && IsPowerOfTwo(record.height));
    } else {
        // The checkerboard stands in for a picture that could not be read.
        FUZZ_CHECK(record.width == ImageReaderConst::kFallbackSide);
        FUZZ_CHECK(record.height == ImageReaderConst::kFallbackSide);
        FUZZ_CHECK(record.components == 1 && record.format == GL_LUMINANCE);
    }
    return 0;
}

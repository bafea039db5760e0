/*
 * Reads the back buffer as padded, bottom-up blue-green-red rows. The rows go either into a new
 * vector sized by CPicture's row rule or into a buffer that a frame tap supplies.
 */
#include "render/view_read_back.h"

#include "base/picture.h"
#include "base/view_frame_tap.h"

#include <GL/gl.h>

void ReadBackPixelsInto(std::uint8_t* pixels, int width, int height)
{
    // A pack alignment of 4 gives the bitmap's padded rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_BGR_EXT, GL_UNSIGNED_BYTE, pixels);
}

std::vector<std::uint8_t> ReadBackPixels(int width, int height)
{
    std::vector<std::uint8_t> pixels(CPicture::RowBytesFor(width, 3) * static_cast<size_t>(height));
    ReadBackPixelsInto(pixels.data(), width, height);
    return pixels;
}

void ReadBackForTap(IViewFrameTap& tap, int width, int height)
{
    std::uint8_t* pixels = tap.ViewFrameBuffer(width, height);
    // A null buffer means the tap wants no frame, so nothing is read and ViewFrameRead is not
    // called.
    if (!pixels)
        return;
    ReadBackPixelsInto(pixels, width, height);
    tap.ViewFrameRead();
}

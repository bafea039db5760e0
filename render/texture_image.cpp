/*
 * Reloads the image into a fresh record, first deleting the texture of any earlier load.
 */
#include "render/texture_image.h"

#include "render/image_reader.h"

bool CTextureImage::Load()
{
    if (record_.texture)
        glDeleteTextures(1, &record_.texture);
    record_ = TextureRecord();
    loaded_ = ReadImageFile(fileName_, record_, uploadNow_, mipmaps_);
    return loaded_;
}

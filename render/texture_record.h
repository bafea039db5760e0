// The texture record: one loaded image file, its pixels until they are
// uploaded, and the GL texture made from them.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

struct TextureRecord {
    int width = 0, height = 0;             // size of the pixel data, and of the texture
    int sourceWidth = 0, sourceHeight = 0; // size of the image as read
    GLuint texture = 0;                    // made when the pixels are uploaded
    GLenum format = GL_RGB;                // GL_RGB, GL_RGBA, or GL_LUMINANCE for the fallback
    int components = 3;                    // bytes per pixel: 3, 4, or 1 for the fallback
    bool mipmaps = false;                  // build mipmaps when uploading
    GLenum filter = GL_LINEAR;             // both filters when there are no mipmaps
    // width x height x components bytes, rows bottom-up, red-green-blue(-alpha);
    // released after upload.
    std::vector<std::uint8_t> pixels;
    bool loaded = false;                   // a TGA file was read
};

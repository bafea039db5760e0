// Reading an image file into a texture record and a GL texture.
#pragma once

#include "render/texture_record.h"

#include <string>

// Reads fileName into record and, with uploadNow, makes the GL texture (a GL
// context must be current), with or without mipmaps. The reader is chosen by
// the file name's extension, compared in lower case: "tga" and "fnt" are TGA
// images; nothing else is read.
//
// Returns true on success. On failure the reason has been written on the
// standard output as "<message> - <fileName>" and the record holds the
// 128x128 luminance checkerboard, which is uploaded like a picture would be,
// so that whatever uses the texture shows a placeholder.
bool ReadImageFile(const std::string& fileName, TextureRecord& record, bool uploadNow, bool mipmaps);

// The texture size for an image: kept when both sides are powers of two, else
// each side becomes the power of two nearest (in log scale) to
// min(side, maxTextureSize), at most 1024.
void PowerOfTwoSize(int width, int height, int maxTextureSize, int& textureWidth, int& textureHeight);

// Bilinear resampling of tightly packed pixel rows (any number of components).
void ResamplePixels(const std::uint8_t* source, int sourceWidth, int sourceHeight, int components,
                    std::uint8_t* dest, int destWidth, int destHeight);

// Makes the record's GL texture from its pixels and releases them (a GL
// context must be current).
void UploadTexture(TextureRecord& record);

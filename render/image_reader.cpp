/*
 * Loads a TGA image into a texture record, brings its sides to powers of two when one is not, and
 * can turn the pixels into a GL texture. ReadImageFile picks the reader by extension. Only after a
 * successful read does it call FitToPowerOfTwo, which uses PowerOfTwoSize and the bilinear
 * ResamplePixels. It then calls UploadTexture, which frees the record's pixels once GL has them.
 */
#include "render/image_reader.h"

#include "render/render_constants.h"
#include "render/tga_reader.h"

#include <GL/glu.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

using namespace ImageReaderConst;

namespace {

std::string LowerCaseExtension(const std::string& fileName)
{
    // A dot before the last slash belongs to a directory, so "dir.v/file" has no extension;
    // "Font.FNT" gives "fnt".
    const std::size_t slash = fileName.find_last_of('/');
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = fileName.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

int NearestPowerOfTwo(int side, int maxTextureSize)
{
    const int limited = std::min(side, maxTextureSize);
    // Rounds in log scale: 640 gives log2 9.32, so 512; 768 gives 9.58, so 1024; 3000 gives 4096,
    // which the cap brings down to 1024.
    const int exponent = static_cast<int>(std::lround(std::log2(static_cast<double>(limited))));
    return std::min(1 << std::max(exponent, 0), kMaxResampledSide);
}

// Resamples the record's pixels to a power-of-two size if they are not one.
void FitToPowerOfTwo(TextureRecord& record)
{
    GLint maxTextureSize = 0;
    // The limit is only asked for when a resize can happen; otherwise PowerOfTwoSize returns
    // before reading it, so 0 does no harm there.
    if (!IsPowerOfTwo(record.width) || !IsPowerOfTwo(record.height)) {
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
        if (maxTextureSize <= 0) // no GL context: the resampled size is capped anyway
            maxTextureSize = kMaxResampledSide;
    }
    int width = 0, height = 0;
    PowerOfTwoSize(record.width, record.height, maxTextureSize, width, height);
    if (width == record.width && height == record.height)
        return;
    std::vector<std::uint8_t> resized(static_cast<std::size_t>(width) * height * record.components);
    ResamplePixels(record.pixels.data(), record.width, record.height, record.components,
                   resized.data(), width, height);
    record.pixels = std::move(resized);
    record.width = width;
    record.height = height;
}

} // namespace

void PowerOfTwoSize(int width, int height, int maxTextureSize, int& textureWidth, int& textureHeight)
{
    if (IsPowerOfTwo(width) && IsPowerOfTwo(height)) {
        textureWidth = width;
        textureHeight = height;
        return;
    }
    textureWidth = NearestPowerOfTwo(width, maxTextureSize);
    textureHeight = NearestPowerOfTwo(height, maxTextureSize);
}

void ResamplePixels(const std::uint8_t* source, int sourceWidth, int sourceHeight, int components,
                    std::uint8_t* dest, int destWidth, int destHeight)
{
    const double scaleX = static_cast<double>(sourceWidth) / destWidth;
    const double scaleY = static_cast<double>(sourceHeight) / destHeight;
    for (int y = 0; y < destHeight; ++y) {
        // Pixel centres are aligned. Shrinking 640 to 512 (scale 1.25) samples column 0 at 0.125,
        // and clamping plus the min on x1 and y1 keep edge samples inside the source.
        const double sy = std::clamp((y + 0.5) * scaleY - 0.5, 0.0, sourceHeight - 1.0);
        const int y0 = static_cast<int>(sy);
        const int y1 = std::min(y0 + 1, sourceHeight - 1);
        const double fy = sy - y0;
        for (int x = 0; x < destWidth; ++x) {
            const double sx = std::clamp((x + 0.5) * scaleX - 0.5, 0.0, sourceWidth - 1.0);
            const int x0 = static_cast<int>(sx);
            const int x1 = std::min(x0 + 1, sourceWidth - 1);
            const double fx = sx - x0;
            for (int c = 0; c < components; ++c) {
                auto at = [&](int px, int py) {
                    return static_cast<double>(source[(static_cast<std::size_t>(py) * sourceWidth + px) * components + c]);
                };
                // Blends the two columns on each of the two rows, then blends the rows by fy and
                // rounds to the nearest byte.
                const double top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
                const double bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
                dest[(static_cast<std::size_t>(y) * destWidth + x) * components + c] =
                    static_cast<std::uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    }
}

void UploadTexture(TextureRecord& record)
{
    if (record.pixels.empty())
        return;
    // Re-uploading deletes the old texture first, so its name is not leaked.
    if (record.texture != 0)
        glDeleteTextures(1, &record.texture);
    glGenTextures(1, &record.texture);
    // Rows of RGB pixels need not be a multiple of 4 bytes; a width of 5 gives 15.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // rows are tightly packed; it stays so for the run
    glBindTexture(GL_TEXTURE_2D, record.texture);
    // Mipmapped textures use trilinear filtering and ignore record.filter.
    if (record.mipmaps) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, record.components, record.width, record.height, record.format,
                          GL_UNSIGNED_BYTE, record.pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, record.components, record.width, record.height, 0, record.format,
                     GL_UNSIGNED_BYTE, record.pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(record.filter));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(record.filter));
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // With the pixels gone, a later upload of the same record returns at once and keeps the
    // existing texture.
    record.pixels.clear();
    record.pixels.shrink_to_fit();
}

bool ReadImageFile(const std::string& fileName, TextureRecord& record, bool uploadNow, bool mipmaps)
{
    // Set before reading, so the upload follows the caller's choice whether the picture or the
    // placeholder ends up in the record.
    record.mipmaps = mipmaps;
    const std::string extension = LowerCaseExtension(fileName);
    bool ok = false;
    if (extension == "tga" || extension == "fnt") {
        ok = ReadTgaFile(fileName, record);
    } else {
        std::printf("%s - %s\n", kMsgUnknownFileType, fileName.c_str());
        std::fflush(stdout);
        MakeCheckerboard(record);
    }
    // Only a picture that was read is resized; the placeholder goes up as it is.
    if (ok)
        FitToPowerOfTwo(record);
    if (uploadNow)
        UploadTexture(record);
    return ok;
}

// ReadImageFile with upload: the GL texture made from a TGA file, with and
// without mipmaps, and the checkerboard when the file cannot be read.
#include "render/image_reader.h"
#include "support/gl_test_context.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Each test gets its own GL context, an empty TextureRecord and the text ReadImageFile printed;
// TearDown deletes whatever texture the record ended up with.
class TextureUploadTest : public testing::Test {
protected:
    // An ASSERT in SetUp stops the test body from running when no context is current.
    void SetUp() override { ASSERT_TRUE(gl.IsCurrent()) << "no GL context on the test display"; }
    void TearDown() override
    {
        // A texture name of 0 means nothing was created, so there is nothing to delete.
        if (record.texture != 0)
            glDeleteTextures(1, &record.texture);
    }

    // Both helpers query the texture bound to GL_TEXTURE_2D, so callers bind record.texture first.
    static GLint Parameter(GLenum name)
    {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }
    // For a level that was never defined, GL reports a width of 0, which the no-mipmaps test
    // relies on.
    static GLint LevelParameter(GLint level, GLenum name)
    {
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
        return value;
    }
    // Stdout is captured around the call so that tests can compare ReadImageFile's messages
    // exactly; uploadNow is true, so a GL texture is created.
    bool Read(const std::string& path, bool mipmaps)
    {
        testing::internal::CaptureStdout();
        const bool ok = ReadImageFile(path, record, /*uploadNow=*/true, mipmaps);
        output = testing::internal::GetCapturedStdout();
        return ok;
    }

    GLTestContext gl;
    TextureRecord record;
    std::string output;
};

} // namespace

// The font file: 512x512, 32 bits, uploaded with mipmaps; the texture holds
// the file's pixels with red and blue swapped and alpha kept.
TEST_F(TextureUploadTest, FontFileBecomesAMipmappedRgbaTexture)
{
    const std::string path = std::string(MORFELLO_BUILD_DIR) + "/512.fnt";
    ASSERT_TRUE(Read(path, true)) << output;
    // A successful read prints nothing.
    EXPECT_EQ("", output);
    ASSERT_NE(0u, record.texture);
    EXPECT_TRUE(record.pixels.empty()) << "pixels are released after the upload";
    EXPECT_EQ(static_cast<GLenum>(GL_RGBA), record.format);

    glBindTexture(GL_TEXTURE_2D, record.texture);
    EXPECT_EQ(512, LevelParameter(0, GL_TEXTURE_WIDTH));
    EXPECT_EQ(512, LevelParameter(0, GL_TEXTURE_HEIGHT));
    EXPECT_EQ(256, LevelParameter(1, GL_TEXTURE_WIDTH)) << "mipmaps were built";
    // 512 is 2^9, so halving runs through 10 levels, 512, 256, ... 1, and the 1-pixel level is
    // level 9.
    EXPECT_EQ(1, LevelParameter(9, GL_TEXTURE_WIDTH));
    EXPECT_EQ(GL_LINEAR_MIPMAP_LINEAR, Parameter(GL_TEXTURE_MIN_FILTER));
    EXPECT_EQ(GL_LINEAR, Parameter(GL_TEXTURE_MAG_FILTER));
    EXPECT_EQ(GL_REPEAT, Parameter(GL_TEXTURE_WRAP_S));
    EXPECT_EQ(GL_REPEAT, Parameter(GL_TEXTURE_WRAP_T));
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(1, alignment);

    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> texture(512 * 512 * 4);
    // Tight packing for the read-back, so the buffer sizes below hold the texels exactly with no
    // row padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.data());
    // The file is an 18-byte header followed by 512 x 512 x 4 = 1048576 pixel bytes, with nothing
    // after them, so 1048594 bytes in all.
    ASSERT_EQ(18u + texture.size(), file.size());
    // The texel order matches the file's order row by row, so only the channel order differs.
    for (size_t i = 0; i < texture.size(); i += 4) {
        const std::uint8_t* stored = &file[18 + i]; // blue, green, red, alpha
        ASSERT_EQ(stored[2], texture[i]) << "pixel " << i / 4;
        ASSERT_EQ(stored[1], texture[i + 1]);
        ASSERT_EQ(stored[0], texture[i + 2]);
        ASSERT_EQ(stored[3], texture[i + 3]);
    }
}

// Without mipmaps the record's filter is used; a 6x4 picture is resampled to 8x4.
TEST_F(TextureUploadTest, WithoutMipmapsTheRecordFilterIsUsed)
{
    // The filter is set before the read and applied to both the minifying and the magnifying
    // filter.
    record.filter = GL_NEAREST;
    ASSERT_TRUE(Read(std::string(MORFELLO_TEST_DATA_DIR) + "/tga/rgba32.tga", false)) << output;
    glBindTexture(GL_TEXTURE_2D, record.texture);
    // The width of 6 is rounded up to 8; the height of 4 stays as it is.
    EXPECT_EQ(8, LevelParameter(0, GL_TEXTURE_WIDTH));
    EXPECT_EQ(4, LevelParameter(0, GL_TEXTURE_HEIGHT));
    EXPECT_EQ(0, LevelParameter(1, GL_TEXTURE_WIDTH)) << "no mipmaps";
    EXPECT_EQ(GL_NEAREST, Parameter(GL_TEXTURE_MIN_FILTER));
    EXPECT_EQ(GL_NEAREST, Parameter(GL_TEXTURE_MAG_FILTER));
    std::vector<std::uint8_t> texture(8 * 4 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.data());
    const std::vector<std::uint8_t> firstPixel(texture.begin(), texture.begin() + 4);
    EXPECT_EQ((std::vector<std::uint8_t>{255, 0, 0, 255}), firstPixel);
}

// A missing font still gives a texture: the checkerboard.
TEST_F(TextureUploadTest, MissingFileUploadsTheCheckerboard)
{
    // The read fails, yet a texture is still created.
    EXPECT_FALSE(Read("missing/512.fnt", true));
    // The message must match exactly, including the path and the trailing newline.
    EXPECT_EQ("File not found - missing/512.fnt\n", output);
    ASSERT_NE(0u, record.texture);
    glBindTexture(GL_TEXTURE_2D, record.texture);
    EXPECT_EQ(128, LevelParameter(0, GL_TEXTURE_WIDTH));
    std::vector<std::uint8_t> texture(128 * 128);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, texture.data());
    // Texel 0 is white and texel 16 black, so the squares are 16 texels wide; texel (16, 16),
    // index 16 x 128 + 16 = 2064, is white again on the diagonal.
    EXPECT_EQ(255, texture[0]);
    EXPECT_EQ(0, texture[16]);
    EXPECT_EQ(255, texture[16 * 128 + 16]);
}

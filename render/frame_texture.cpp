#include "render/frame_texture.h"

#include "render/bgr_rows.h"
#include "render/jpeg_bitmap.h"
#include "resources/resource_ids.h"

#include <wx/image.h>

#include <algorithm>

using namespace RenderConst;

namespace {

int NextPowerOfTwo(int value)
{
    int p = 1;
    while (p < value)
        p *= 2;
    return p;
}

} // namespace

CFrameTexture::CFrameTexture() { SetFrameSize(kSmallFrameWidth, kSmallFrameHeight); }

void CFrameTexture::Offer(const std::uint8_t* pixels)
{
    framePointer_.store(pixels, std::memory_order_relaxed);
    newFrame_.store(true, std::memory_order_release);
}

void CFrameTexture::SetFrameSize(int width, int height)
{
    frameWidth_ = width;
    frameHeight_ = height;
    // The smallest power-of-two texture that holds the whole frame: 512x256 for
    // 320x240, 1024x512 for 640x480, and 1024x1024 for the 800x600 or 960x720
    // that some cameras settle on (a 1024x512 texture would cut those off).
    textureWidth_ = NextPowerOfTwo(width);
    textureHeight_ = NextPowerOfTwo(height);

    blankBuffer_.assign(static_cast<size_t>(textureWidth_) * textureHeight_ * 3, 0);
    startPicture_.assign(static_cast<size_t>(textureWidth_) * textureHeight_ * 3, 0);
    LoadStartPicture();
}

void CFrameTexture::Create(bool recreate)
{
    if (recreate && texture_)
        glDeleteTextures(1, &texture_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);

    // Can the adapter hold the texture? If not, fall back to small frames.
    glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGB, textureWidth_, textureHeight_, 0, GL_RGB,
                 GL_UNSIGNED_BYTE, nullptr);
    GLint proxyWidth = 0, proxyHeight = 0;
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &proxyWidth);
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &proxyHeight);
    if (textureLimitForTesting_ > 0 && std::max(textureWidth_, textureHeight_) > textureLimitForTesting_)
        proxyWidth = proxyHeight = 0;
    if ((proxyWidth == 0 || proxyHeight == 0) && frameWidth_ != kSmallFrameWidth)
        SetFrameSize(kSmallFrameWidth, kSmallFrameHeight);

    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, textureWidth_, textureHeight_, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 blankBuffer_.data());
    if (!recreate)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frameWidth_, frameHeight_, GL_BGR_EXT, GL_UNSIGNED_BYTE,
                        startPicture_.data());
    holdsStartPicture_ = !recreate;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Repeating (the default) would blend the texture's far side, the black
    // padding, into the picture's left column and bottom row.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void CFrameTexture::BeginPictureSampling() const
{
    // s' = s x (w - 1) / w + 0.5 / texture width: the frame's 0..w/W becomes
    // 0.5/W..(w - 0.5)/W, the centres of its first and last texels; likewise t.
    const float w = static_cast<float>(frameWidth_), h = static_cast<float>(frameHeight_);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glTranslatef(0.5f / static_cast<float>(textureWidth_), 0.5f / static_cast<float>(textureHeight_), 0.0f);
    glScalef((w - 1.0f) / w, (h - 1.0f) / h, 1.0f);
    glMatrixMode(GL_MODELVIEW);
}

void CFrameTexture::EndPictureSampling()
{
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

void CFrameTexture::BindAndUpload()
{
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (!newFrame_.exchange(false, std::memory_order_acquire))
        return;
    // Without a new frame the texture keeps its last picture.
    std::lock_guard<std::mutex> hold(frameMutex_);
    const std::uint8_t* pixels = framePointer_.load(std::memory_order_relaxed);
    if (!pixels)
        pixels = blankBuffer_.data();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frameWidth_, frameHeight_, GL_BGR_EXT, GL_UNSIGNED_BYTE,
                    pixels);
    holdsStartPicture_ = false;
}

void CFrameTexture::Delete()
{
    if (texture_)
        glDeleteTextures(1, &texture_);
    texture_ = 0;
}

void CFrameTexture::LoadStartPicture()
{
    if (noStartPicture_)
        return;
    CJpegBitmap logo(*wxWHITE);
    const int id = frameWidth_ == kSmallFrameWidth ? ResourceId::kStartupPictureSmall
                                                   : ResourceId::kStartupPictureLarge;
    if (!logo.LoadJpegResource(id))
        return;
    wxImage picture = logo.GetBitmap().ConvertToImage();
    // Frames of other sizes (800x600, 960x720) get the logo scaled to fit, rather
    // than rows read past the end of a 640x480 picture.
    if (picture.GetWidth() != frameWidth_ || picture.GetHeight() != frameHeight_)
        picture.Rescale(frameWidth_, frameHeight_, wxIMAGE_QUALITY_HIGH);
    CopyImageToBottomUpBgr(picture, startPicture_.data(), frameWidth_ * 3);
}

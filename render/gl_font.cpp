#include "render/gl_font.h"

#include "render/gl_state_cache.h"
#include "render/render_constants.h"

#include <cstdarg>
#include <cstdio>

namespace {
constexpr int kGridSide = 16;
constexpr float kCellSize = 1.0f / kGridSide;
constexpr int kTextBufferSize = 256;
} // namespace

CGLFont::CGLFont(CGLStateCache& stateCache) : stateCache_(stateCache) {}

void CGLFont::SetFontTexture(GLuint texture, int width)
{
    if (texture != 0)
        texture_ = texture;
    if (width == 256) {
        glyphHalfWidth_ = 0.025f;
        glyphHalfHeight_ = 0.03333f;
        cellWidth_ = cellHeight_ = 16.0f;
        cellSize_ = kCellSize;
        advance_ = 0.038f;
        shadowOffset_ = 0.004f;
    } else if (width == 512) {
        glyphHalfWidth_ = 0.05f;
        glyphHalfHeight_ = 0.066666f;
        cellWidth_ = cellHeight_ = 32.0f;
        cellSize_ = kCellSize;
        advance_ = 0.088f;
        shadowOffset_ = 0.008f;
    }
}

void CGLFont::SetFontViewSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    viewWidth_ = width;
    viewHeight_ = height;
    pixelSizeX_ = 2.0f / static_cast<float>(width);
    pixelSizeY_ = 2.0f / static_cast<float>(height);
}

void CGLFont::SetTextScale(float scale)
{
    scale_ = scale;
    glyphHalfWidth_ = cellWidth_ / static_cast<float>(viewWidth_) * scale;
    glyphHalfHeight_ = cellHeight_ / static_cast<float>(viewHeight_) * scale;
}

void CGLFont::SetTextColour(float red, float green, float blue, float alpha, bool shadow)
{
    colour_[0] = red;
    colour_[1] = green;
    colour_[2] = blue;
    alpha_ = alpha;
    shadow_ = shadow;
}

void CGLFont::PrintText(int x, int y, int set, const char* format, ...)
{
    if (!format)
        return;
    char text[kTextBufferSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);

    const float x0 = static_cast<float>(x) * pixelSizeX_ - 1.0f + glyphHalfWidth_ * 0.5f;
    const float y0 = 1.0f - static_cast<float>(y) * pixelSizeY_ - glyphHalfHeight_ * 0.6666667f;

    stateCache_.SetTexture2D(true);
    stateCache_.SetBlend(true);
    glPushMatrix();
    glLoadIdentity();
    glColor4f(colour_[0], colour_[1], colour_[2], alpha_);
    glTranslatef(x0, y0, 0.5f);
    DrawString(text, set > 1 ? 1 : set);
    glPopMatrix();
    stateCache_.SetBlend(false);
}

void CGLFont::DrawString(const char* text, int set)
{
    // The advance and the shadow's offset are as many pixels across (and
    // down) as in the reference view: the glyphs are a fixed number of pixels
    // too, so at any view size the letters keep their spacing and each
    // shadow its place under its letter.
    const float toViewX = RenderConst::kFontReferenceWidth / static_cast<float>(viewWidth_);
    const float toViewY = RenderConst::kFontReferenceHeight / static_cast<float>(viewHeight_);
    const float shadowStepX = shadowOffset_ * scale_ * toViewX;
    const float shadowStepY = shadowOffset_ * scale_ * toViewY;
    const float advanceStep = advance_ * scale_ * toViewX;
    glBindTexture(GL_TEXTURE_2D, texture_);
    for (const char* c = text; *c; ++c) {
        // Only printable ASCII has a cell; anything else is skipped rather than
        // read from outside the glyph grid.
        const int code = static_cast<signed char>(*c);
        if (code < 32 || code >= 32 + 128) {
            glTranslatef(advanceStep, 0.0f, 0.0f);
            continue;
        }
        const int glyph = code - 32 + 128 * set;
        const float s0 = static_cast<float>(glyph % kGridSide) * kCellSize;
        const float t0 = static_cast<float>(glyph / kGridSide) * kCellSize;
        if (shadow_) {
            glColor4f(0.0f, 0.0f, 0.0f, alpha_);
            glTranslatef(shadowStepX, -shadowStepY, 0.0f);
            DrawQuad(s0, t0);
            glTranslatef(-shadowStepX, shadowStepY, 0.0f);
            glColor4f(colour_[0], colour_[1], colour_[2], alpha_);
        }
        DrawQuad(s0, t0);
        glTranslatef(advanceStep, 0.0f, 0.0f);
    }
}

void CGLFont::DrawQuad(float s0, float t0) const
{
    // Four corners, so each pixel of the quad is covered once: a strip that
    // closes back on its first corner covers parts of the quad twice, and with
    // blending those parts of every glyph come out brighter.
    const float k = cellSize_;
    const float hw = glyphHalfWidth_, hh = glyphHalfHeight_;
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(s0, 1.0f - t0 - k);
    glVertex3f(-hw, -hh, 0.0f);
    glTexCoord2f(s0 + k, 1.0f - t0 - k);
    glVertex3f(hw, -hh, 0.0f);
    glTexCoord2f(s0, 1.0f - t0);
    glVertex3f(-hw, hh, 0.0f);
    glTexCoord2f(s0 + k, 1.0f - t0);
    glVertex3f(hw, hh, 0.0f);
    glEnd();
}

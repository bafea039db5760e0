// Texture font for the overlay texts: a 16x16 grid of glyph cells in one
// texture, each character drawn as a textured quad positioned in pixels from
// the top-left corner of the view, optionally over a black drop shadow.
// Everything is measured in the view's pixels: the glyphs, and the advance
// and shadow offset, which are given in device units of a 640x480 view
// (RenderConst::kFontReferenceWidth): a text and its shadow look the same in a
// view of any size.
#pragma once

#include <GL/gl.h>

class CGLStateCache;

class CGLFont {
public:
    explicit CGLFont(CGLStateCache& stateCache);

    // texture replaces the current one unless it is 0; width 256 or 512 selects
    // that font layout's glyph size, cell size, advance and shadow offset.
    void SetFontTexture(GLuint texture, int width);
    void SetFontViewSize(int width, int height);
    void SetTextScale(float scale);
    void SetTextAdvance(float advance) { advance_ = advance; }
    // The advance (above) and the drop shadow's offset are in device units of
    // a 640x480 view, before the text scale; SetFontTexture sets the layout's own.
    void SetShadowOffset(float offset) { shadowOffset_ = offset; }
    float ShadowOffset() const { return shadowOffset_; }
    void SetTextColour(float red, float green, float blue, float alpha, bool shadow);

    // Formats printf-style and draws with the first character's cell at pixel
    // (x, y) of the view. Set is 0 or 1 (higher counts as 1). A null format
    // draws nothing. The caller has loaded the identity into the projection
    // matrix and turned the depth test off.
    void PrintText(int x, int y, int set, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 5, 6)))
#endif
        ;

    // For tests: the quad half-sizes and start point in normalised device units.
    float GlyphHalfWidth() const { return glyphHalfWidth_; }
    float GlyphHalfHeight() const { return glyphHalfHeight_; }
    float Advance() const { return advance_; }
    GLuint Texture() const { return texture_; }

private:
    void DrawString(const char* text, int set);
    void DrawQuad(float s0, float t0) const;

    CGLStateCache& stateCache_;
    int viewWidth_ = 640;
    int viewHeight_ = 480;
    GLuint texture_ = 0;
    float pixelSizeX_ = 2.0f / 640.0f;
    float pixelSizeY_ = 2.0f / 480.0f;
    float glyphHalfWidth_ = 0.025f;
    float glyphHalfHeight_ = 0.03333f;
    float scale_ = 1.0f;
    float alpha_ = 1.0f;
    float advance_ = 0.028f;
    float cellWidth_ = 16.0f;
    float cellHeight_ = 16.0f;
    float cellSize_ = 0.0625f;
    float shadowOffset_ = 0.004f;
    float colour_[3] = {1.0f, 1.0f, 1.0f};
    bool shadow_ = false;
};

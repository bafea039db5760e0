// The one place where texturing, blending and the depth test are switched and
// the blend function is set, so redundant GL state changes are skipped.
#pragma once

#include <GL/gl.h>

class CGLStateCache {
public:
    void SetTexture2D(bool on) { Switch(GL_TEXTURE_2D, on, texture2D_); }
    void SetBlend(bool on) { Switch(GL_BLEND, on, blend_); }
    void SetDepthTest(bool on) { Switch(GL_DEPTH_TEST, on, depthTest_); }
    void SetBlendFunc(GLenum source, GLenum destination);

    // Forget what is cached (a new GL context starts with everything off).
    void Reset() { *this = CGLStateCache(); }

private:
    static void Switch(GLenum capability, bool on, bool& cached);

    bool texture2D_ = false;
    bool blend_ = false;
    bool depthTest_ = false;
    GLenum blendSource_ = 0;
    GLenum blendDestination_ = 0;
};

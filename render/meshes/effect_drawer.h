// Draws one warp mesh with whatever texture is bound, in immediate mode.
#pragma once

class CEffectDrawer {
public:
    // Texture offsets applied under Zoom Boost (texture units, independent of
    // the frame size because both video texture sizes share the same ratios).
    static constexpr float kZoomOffsetS = 0.094f;
    static constexpr float kZoomOffsetT = 0.05f;

    // True after drawing; false (without any GL call) when the index names no mesh.
    bool DrawEffect(int effect, float scaleS, float scaleT, bool zoom) const;
};

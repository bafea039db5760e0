// The effect previews the effect list shows: one 80x94 bottom-up BGR picture
// per effect, the effect's label in the lower 34 rows and, above it, the live
// picture through that effect. A preview pass draws every effect small into
// the corner of the back buffer and reads each one back, on one render tick
// in 31 (the first tick after a GL set-up is one).
#pragma once

#include "render/meshes/warp_mesh.h"

#include <array>
#include <cstdint>
#include <vector>

class CEffectDrawer;

class CEffectPreviews {
public:
    // Converts the label pictures once; the live parts start black.
    CEffectPreviews();

    // The next tick makes a preview pass (after a GL set-up).
    void Restart() { ticksToPass_ = 0; }
    // Once per tick, with the video texture bound and the scene's model-view
    // matrix in place: counts down, or makes the pass (which leaves the
    // viewport at the preview's size and the back buffer cleared).
    void Tick(const CEffectDrawer& drawer, float scaleS, float scaleT, bool zoom);

    // Null for an index that names no effect.
    const std::uint8_t* Buffer(int effect) const;

private:
    void LoadLabels();
    void Pass(const CEffectDrawer& drawer, float scaleS, float scaleT, bool zoom);

    std::array<std::vector<std::uint8_t>, kEffectCount> buffers_;
    int ticksToPass_ = 0;
};

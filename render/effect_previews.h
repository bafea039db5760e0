// The effect previews the effect list shows: one bottom-up BGR picture per
// effect, 80x94 logical pixels made at the display's real pixels
// (PreviewSize), the effect's label in the lower rows and, above it, the live
// picture through that effect. A preview pass draws every effect small into
// the corner of the back buffer and reads each one back, on one render tick
// in 31 (the first tick after a GL set-up is one).
#pragma once

#include "render/meshes/warp_mesh.h"
#include "render/preview_size.h"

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

    // Makes the previews at the window's content scale factor from now on. A
    // new size starts over: labels drawn anew, live parts black until the
    // next pass, which comes on the next tick.
    void SetScale(double scale);
    const PreviewSize& Size() const { return size_; }

    // Null for an index that names no effect. Size() tells its layout.
    const std::uint8_t* Buffer(int effect) const;

private:
    void LoadLabels();
    void Pass(const CEffectDrawer& drawer, float scaleS, float scaleT, bool zoom);

    PreviewSize size_;
    std::array<std::vector<std::uint8_t>, kEffectCount> buffers_;
    int ticksToPass_ = 0;
};

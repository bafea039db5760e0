/*
 * Keeps one bottom-up BGR preview per effect. Labels are copied into each buffer's lower rows
 * whenever the size changes, and the live rows above them are refreshed by drawing every effect
 * into the back buffer and reading it back. Tick counts down between passes; SetScale resizes and
 * restarts.
 */
#include "render/effect_previews.h"

#include "render/bgr_rows.h"
#include "render/meshes/effect_drawer.h"
#include "render/render_constants.h"
#include "resources/resource_ids.h"
#include "resources/resource_store.h"

#include <wx/image.h>

#include <GL/gl.h>

using namespace RenderConst;

CEffectPreviews::CEffectPreviews()
{
    // Buffers start zeroed, so the live part shows black until the first pass.
    for (auto& buffer : buffers_)
        buffer.assign(size_.Bytes(), 0);
    LoadLabels();
}

void CEffectPreviews::SetScale(double scale)
{
    const PreviewSize size = PreviewSize::AtScale(scale);
    // The same size keeps buffers, labels and countdown.
    if (size == size_)
        return;
    size_ = size;
    for (auto& buffer : buffers_)
        buffer.assign(size_.Bytes(), 0);
    LoadLabels();
    Restart();
}

const std::uint8_t* CEffectPreviews::Buffer(int effect) const
{
    if (effect < 0 || effect >= static_cast<int>(buffers_.size()))
        return nullptr;
    return buffers_[effect].data();
}

void CEffectPreviews::Tick(const CEffectDrawer& drawer, float scaleS, float scaleT, bool zoom)
{
    if (ticksToPass_ > 0)
        --ticksToPass_;
    else
        Pass(drawer, scaleS, scaleT, zoom);
}

void CEffectPreviews::Pass(const CEffectDrawer& drawer, float scaleS, float scaleT, bool zoom)
{
    // The countdown restarts before drawing, so the next pass comes kPreviewInterval ticks later.
    ticksToPass_ = kPreviewInterval;
    glViewport(0, 0, size_.width, size_.liveHeight);
    for (int effect = 0; effect < kEffectCount; ++effect) {
        drawer.DrawEffect(effect, scaleS, scaleT, zoom);
        glFlush();
        std::vector<std::uint8_t>& buffer = buffers_[effect];
        // Reads only the live rows, placed above the label at LiveOffset, so the label rows stay.
        if (!buffer.empty())
            glReadPixels(0, 0, size_.width, size_.liveHeight, GL_BGR_EXT, GL_UNSIGNED_BYTE,
                         buffer.data() + size_.LiveOffset());
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void CEffectPreviews::LoadLabels()
{
    for (int effect = 0; effect < kEffectCount; ++effect) {
        wxImage label = LoadImageResource(ResourceId::kFirstEffectLabel + effect);
        // A missing label, or one not at the logical size, is skipped, leaving those rows black.
        if (!label.IsOk() || label.GetWidth() != kPreviewWidth || label.GetHeight() != kLabelHeight)
            continue;
        // The label is artwork of whole pixels: enlarged as the toolkit
        // enlarges the other artwork on a scaled display.
        if (label.GetWidth() != size_.width || label.GetHeight() != size_.labelHeight)
            label.Rescale(size_.width, size_.labelHeight, wxIMAGE_QUALITY_NEAREST);
        CopyImageToBottomUpBgr(label, buffers_[effect].data(), size_.RowBytes());
    }
}

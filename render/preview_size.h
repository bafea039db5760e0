// The size of an effect preview in real pixels. A preview takes 80x94 of the
// window's logical pixels (the label's 34 rows under the live picture's 60);
// on a scaled display it is made with as many pixels as the screen shows
// there, so that it is as sharp as the artwork around it.
#pragma once

#include "base/display_scale.h"
#include "render/render_constants.h"

#include <cstddef>

struct PreviewSize {
    double scale = 1.0; // the window's content scale factor
    int width = RenderConst::kPreviewWidth;
    int liveHeight = RenderConst::kPreviewHeight;
    int labelHeight = RenderConst::kLabelHeight;

    // The size at a content scale factor (DisplayScale::Usable).
    static PreviewSize AtScale(double scale)
    {
        PreviewSize size;
        size.scale = DisplayScale::Usable(scale);
        size.width = DisplayScale::RealPixels(RenderConst::kPreviewWidth, size.scale);
        size.liveHeight = DisplayScale::RealPixels(RenderConst::kPreviewHeight, size.scale);
        size.labelHeight = DisplayScale::RealPixels(RenderConst::kLabelHeight, size.scale);
        return size;
    }

    int Height() const { return labelHeight + liveHeight; }
    // Rows start on 4 bytes, as GL packs what it reads back by default.
    int RowBytes() const { return (width * 3 + 3) / 4 * 4; }
    // Where the live picture's rows start (the buffer is bottom-up: label first).
    std::size_t LiveOffset() const { return static_cast<std::size_t>(labelHeight) * RowBytes(); }
    std::size_t Bytes() const { return static_cast<std::size_t>(Height()) * RowBytes(); }
    bool operator==(const PreviewSize& other) const
    {
        return width == other.width && liveHeight == other.liveHeight && labelHeight == other.labelHeight;
    }
    bool operator!=(const PreviewSize& other) const { return !(*this == other); }
};

// Turns the view's picture into the file's, in one pass: the middle 4:3 part
// of it (what a wider or taller screen shows beyond 4:3 at the sides, or at
// the top and bottom, is cut away, never padded with bars), upright (the
// view is read back bottom row first), scaled to the file's 640 x 480 and
// converted to the encoder's I420. GStreamer's video converter does the
// work; it is made again only when the view's size changes.
#pragma once

#include <gst/gst.h>
#include <gst/video/video.h>

#include <cstdint>


class CPictureScaler {
public:
    CPictureScaler();
    ~CPictureScaler();
    CPictureScaler(const CPictureScaler&) = delete;
    CPictureScaler& operator=(const CPictureScaler&) = delete;

    // The file's picture for the view's: pixels holds height rows of width
    // blue-green-red pixels, bottom row first, each row padded to a multiple
    // of 4 bytes. A new buffer (the caller's reference), or null when the
    // picture cannot be converted (no memory, a size of nothing).
    GstBuffer* Scale(const std::uint8_t* pixels, int width, int height);

    // What Scale gives: I420, 640 x 480.
    const GstVideoInfo& OutputInfo() const { return output_; }

private:
    bool Prepare(int width, int height);

    GstVideoInfo input_;
    GstVideoInfo output_;
    GstVideoConverter* converter_ = nullptr;
};

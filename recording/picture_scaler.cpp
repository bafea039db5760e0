#include "recording/picture_scaler.h"

#include "base/four_by_three_area.h"
#include "base/picture.h"
#include "recording/recording_constants.h"

using namespace RecordingConst;

CPictureScaler::CPictureScaler()
{
    gst_video_info_init(&input_);
    gst_video_info_set_format(&output_, GST_VIDEO_FORMAT_I420, kWidth, kHeight);
    GST_VIDEO_INFO_FPS_N(&output_) = kFramesPerSecond;
    GST_VIDEO_INFO_FPS_D(&output_) = 1;
}

CPictureScaler::~CPictureScaler()
{
    if (converter_)
        gst_video_converter_free(converter_);
}

bool CPictureScaler::Prepare(int width, int height)
{
    if (converter_ && GST_VIDEO_INFO_WIDTH(&input_) == width && GST_VIDEO_INFO_HEIGHT(&input_) == height)
        return true;
    if (converter_)
        gst_video_converter_free(converter_);
    converter_ = nullptr;
    // GStreamer pads BGR rows to a multiple of 4 bytes, as the view's picture is.
    if (!gst_video_info_set_format(&input_, GST_VIDEO_FORMAT_BGR, static_cast<guint>(width),
                                   static_cast<guint>(height)) ||
        static_cast<std::size_t>(GST_VIDEO_INFO_PLANE_STRIDE(&input_, 0)) != CPicture::RowBytesFor(width, 3))
        return false;
    GST_VIDEO_INFO_FPS_N(&input_) = kFramesPerSecond;
    GST_VIDEO_INFO_FPS_D(&input_) = 1;
    const PictureArea kept = FourByThreeArea(width, height);
    // The nearest pixel: what the view shows is the camera's picture (640 x
    // 480 at most) drawn larger, so taking every other pixel or so of it back
    // loses next to nothing of what the camera saw, and it costs a third of
    // linear filtering (about 1 against 5 ms for a 1280 x 1024 screen), which
    // is most of a full-screen recording's work. The chroma, which the
    // encoder takes at half the size, is filtered. The one thread is the
    // caller's own (the encoder has the other core).
    GstStructure* config = gst_structure_new(
        "GstVideoConverter", GST_VIDEO_CONVERTER_OPT_SRC_X, G_TYPE_INT, kept.x, GST_VIDEO_CONVERTER_OPT_SRC_Y,
        G_TYPE_INT, kept.y, GST_VIDEO_CONVERTER_OPT_SRC_WIDTH, G_TYPE_INT, kept.width,
        GST_VIDEO_CONVERTER_OPT_SRC_HEIGHT, G_TYPE_INT, kept.height, GST_VIDEO_CONVERTER_OPT_RESAMPLER_METHOD,
        GST_TYPE_VIDEO_RESAMPLER_METHOD, GST_VIDEO_RESAMPLER_METHOD_NEAREST,
        GST_VIDEO_CONVERTER_OPT_CHROMA_RESAMPLER_METHOD, GST_TYPE_VIDEO_RESAMPLER_METHOD,
        GST_VIDEO_RESAMPLER_METHOD_LINEAR, GST_VIDEO_CONVERTER_OPT_DITHER_METHOD, GST_TYPE_VIDEO_DITHER_METHOD,
        GST_VIDEO_DITHER_NONE, GST_VIDEO_CONVERTER_OPT_THREADS, G_TYPE_UINT, 1u, nullptr);
    converter_ = gst_video_converter_new(&input_, &output_, config);
    return converter_ != nullptr;
}

GstBuffer* CPictureScaler::Scale(const std::uint8_t* pixels, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0 || !Prepare(width, height))
        return nullptr;
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, GST_VIDEO_INFO_SIZE(&output_), nullptr);
    if (!buffer)
        return nullptr;
    GstVideoFrame out;
    if (!gst_video_frame_map(&out, &output_, buffer, GST_MAP_WRITE)) {
        gst_buffer_unref(buffer);
        return nullptr;
    }
    // The picture as the converter reads it: from its top row down, which is
    // the last row in memory, each next row one row size before it. The
    // turn upright costs nothing this way.
    GstVideoFrame in{};
    in.info = input_;
    const gint rowBytes = GST_VIDEO_INFO_PLANE_STRIDE(&input_, 0);
    GST_VIDEO_INFO_PLANE_STRIDE(&in.info, 0) = -rowBytes;
    in.data[0] = const_cast<std::uint8_t*>(pixels) + static_cast<std::size_t>(rowBytes) * (height - 1);
    gst_video_converter_frame(converter_, &in, &out);
    gst_video_frame_unmap(&out);
    return buffer;
}

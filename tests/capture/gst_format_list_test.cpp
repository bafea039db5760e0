/*
 * Tests how GStreamer caps, parsed from strings, become VideoFormat lists and back.
 * FormatsFromCaps lists formats in caps order, expands value lists, picks standard sizes inside
 * ranges, drops duplicates and unusable media, and attaches one frame rate to each format.
 * CapsForFormat builds caps for one format and its rate, and VideoFormatFromCaps reads a single
 * fixed raw format. Each test unrefs every caps object it creates.
 */
#include "capture/gst_format_list.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <gst/gst.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

std::string Describe(const std::vector<VideoFormat>& formats)
{
    // Joins formats as "subtype@WxH" separated by spaces, so an empty list gives an empty string.
    std::string text;
    for (const VideoFormat& f : formats)
        text += (text.empty() ? "" : " ") + f.subtype + "@" + std::to_string(f.width) + "x" + std::to_string(f.height);
    return text;
}

struct CapsCase {
    const char* what;
    const char* caps;
    const char* formats;
};

void PrintTo(const CapsCase& c, std::ostream* out) { *out << c.what; }

class FormatsFromCapsTest : public testing::TestWithParam<CapsCase> {};

TEST_P(FormatsFromCapsTest, ListsFormatsInCapsOrder)
{
    GstCaps* caps = gst_caps_from_string(GetParam().caps);
    ASSERT_TRUE(caps);
    EXPECT_EQ(Describe(FormatsFromCaps(caps)), GetParam().formats);
    gst_caps_unref(caps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatsFromCapsTest,
    testing::Values(
        CapsCase{"fixed sizes without duplicates", "video/x-raw,format=YUY2,width=640,height=480,framerate=30/1;"
                 "video/x-raw,format=YUY2,width=640,height=480,framerate=15/1;"
                 "image/jpeg,width=1280,height=720",
                 "YUY2@640x480 MJPG@1280x720"},
        CapsCase{"list of formats", "video/x-raw,format={I420,UYVY},width=320,height=240", "I420@320x240 UYVY@320x240"},
        CapsCase{"list of widths", "video/x-raw,format=RGB,width={320,640},height=480", "RGB@320x480 RGB@640x480"},
        CapsCase{"ranges give standard sizes", "video/x-raw,format=YUY2,width=[160,700],height=[120,500]", "YUY2@320x240 YUY2@640x480"},
        CapsCase{"stepped ranges", "video/x-raw,format=YUY2,width=[160,1920,2],height=[120,1080,2]",
                 "YUY2@320x240 YUY2@640x480 YUY2@800x600 YUY2@960x720"},
        CapsCase{"other media left out", "video/x-bayer,format=bggr,width=640,height=480;video/x-h264,width=640,height=480", ""},
        CapsCase{"raw without format left out", "video/x-raw,width=640,height=480", ""}), CaseName());

TEST(GstFormatList, AnyOrMissingCapsGiveNoFormats)
{
    EXPECT_TRUE(FormatsFromCaps(nullptr).empty());
    GstCaps* any = gst_caps_new_any();
    // ANY caps name no concrete format, so nothing is listed.
    EXPECT_TRUE(FormatsFromCaps(any).empty());
    gst_caps_unref(any);
}

TEST(GstFormatList, CapsForAFormatSelectExactlyIt)
{
    GstCaps* offered = gst_caps_from_string(
        "video/x-raw,format=YUY2,width=640,height=480,framerate=30/1;image/jpeg,width=640,height=480,framerate=30/1");
    struct Case {
        VideoFormat format;
        bool offered;
    } cases[] = {{{"YUY2", 640, 480}, true}, {{"MJPG", 640, 480}, true}, {{"I420", 640, 480}, false},
                 {{"YUY2", 320, 240}, false}};
    for (const Case& c : cases) {
        GstCaps* wanted = CapsForFormat(c.format);
        // The caps built for MJPG must match the offered image/jpeg entry, and a format or size
        // that is not offered must not match.
        EXPECT_EQ(gst_caps_can_intersect(offered, wanted) != FALSE, c.offered) << c.format.subtype;
        gst_caps_unref(wanted);
    }
    gst_caps_unref(offered);
}

struct RateCase {
    const char* what;
    const char* caps;
    int rate; // frames a second chosen for the one format; 0: none known
};

void PrintTo(const RateCase& c, std::ostream* out) { *out << c.what; }

class FormatRateTest : public testing::TestWithParam<RateCase> {};

TEST_P(FormatRateTest, EachFormatCarriesItsMostWantedRate)
{
    GstCaps* caps = gst_caps_from_string(GetParam().caps);
    ASSERT_TRUE(caps);
    const std::vector<VideoFormat> formats = FormatsFromCaps(caps);
    gst_caps_unref(caps);
    ASSERT_EQ(formats.size(), 1u);
    EXPECT_EQ(formats[0].rateNumerator, GetParam().rate);
    // The denominator is checked only when a rate was chosen; with no rate, 0 stands for none.
    if (GetParam().rate) {
        EXPECT_EQ(formats[0].rateDenominator, 1);
    }

    // Asking for the format asks for its rate too.
    GstCaps* wanted = CapsForFormat(formats[0]);
    gint numerator = 0;
    gint denominator = 0;
    const bool hasRate =
        gst_structure_get_fraction(gst_caps_get_structure(wanted, 0), "framerate", &numerator, &denominator);
    gst_caps_unref(wanted);
    EXPECT_EQ(hasRate, GetParam().rate != 0);
    if (hasRate) {
        EXPECT_EQ(numerator, GetParam().rate);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatRateTest,
    testing::Values(
        RateCase{"list: 30 before 60 and 15", "video/x-raw,format=YUY2,width=640,height=480,framerate={60/1,15/1,30/1}", 30},
        RateCase{"list: 15 before 60 and 5", "video/x-raw,format=YUY2,width=640,height=480,framerate={60/1,5/1,15/1}", 15},
        RateCase{"list: 5 before 60", "video/x-raw,format=YUY2,width=640,height=480,framerate={60/1,5/1}", 5},
        RateCase{"list: only faster, the slowest", "video/x-raw,format=YUY2,width=640,height=480,framerate={90/1,50/1,60/1}", 50},
        RateCase{"range below 30", "video/x-raw,format=YUY2,width=640,height=480,framerate=[1/1,20/1]", 20},
        RateCase{"range holding 30", "video/x-raw,format=YUY2,width=640,height=480,framerate=[1/1,120/1]", 30},
        RateCase{"range above 30", "video/x-raw,format=YUY2,width=640,height=480,framerate=[50/1,120/1]", 50},
        RateCase{"same format offered twice", "video/x-raw,format=YUY2,width=640,height=480,framerate=60/1;"
                 "video/x-raw,format=YUY2,width=640,height=480,framerate=30/1", 30},
        RateCase{"no rate given", "image/jpeg,width=1280,height=720", 0}),
    CaseName());

TEST(GstFormatList, ReadsTheFormatOfFixedRawCaps)
{
    VideoFormat format;
    GstCaps* caps = gst_caps_from_string("video/x-raw,format=BGR,width=320,height=180,framerate=30/1");
    // Fixed raw caps give their format and size, and the framerate field plays no part in the
    // comparison.
    ASSERT_TRUE(VideoFormatFromCaps(caps, format));
    EXPECT_EQ(format, (VideoFormat{"BGR", 320, 180}));
    gst_caps_unref(caps);

    caps = gst_caps_from_string("image/jpeg,width=320,height=180");
    // JPEG caps have no raw format field, so no format is read.
    EXPECT_FALSE(VideoFormatFromCaps(caps, format));
    gst_caps_unref(caps);
}

} // namespace

/*
 * Converts between GStreamer caps and the subsystem's VideoFormat values. FormatsFromCaps walks
 * each caps structure, turns its media name into subtypes, expands width and height fields into
 * concrete sizes and picks one rate per structure through BestRate and FrameRateRank; AddUnique
 * then merges repeats, keeping the better rate. CapsForFormat and the width-only builders go the
 * other way and return new caps the caller must unref. VideoFormatFromCaps and DescribeCaps read
 * only the first structure, the former demanding exactly one fixed raw structure.
 */
#include "capture/gst_format_list.h"

#include "capture/capture_constants.h"

#include <algorithm>
#include <string>

namespace {

// Candidate widths tried against a width range only; fixed values and lists ignore them.
constexpr int kRangeWidths[] = {CaptureConst::kSmallWidth, CaptureConst::kLargeWidth,
                                CaptureConst::kWiderWidth1, CaptureConst::kWiderWidth2};

bool InIntRange(const GValue* range, int value)
{
    const int low = gst_value_get_int_range_min(range);
    const int high = gst_value_get_int_range_max(range);
    // A step of zero or less counts as 1, so the modulo never divides by zero; e.g. range
    // 160..1280 step 16 accepts 640, since (640 - 160) % 16 == 0.
    const int step = std::max(1, gst_value_get_int_range_step(range));
    return value >= low && value <= high && (value - low) % step == 0;
}

// The values a width or height field allows: a fixed value, every value of
// a list, or (for a range) the given candidates that fit it.
std::vector<int> FieldValues(const GValue* value, const std::vector<int>& rangeCandidates)
{
    std::vector<int> values;
    if (!value)
        return values;
    // Any other value type, and non-integer list items, add nothing; an empty width or height
    // result means the structure yields no format.
    if (G_VALUE_HOLDS_INT(value)) {
        values.push_back(g_value_get_int(value));
    } else if (GST_VALUE_HOLDS_LIST(value)) {
        for (guint i = 0; i < gst_value_list_get_size(value); ++i) {
            const GValue* item = gst_value_list_get_value(value, i);
            if (G_VALUE_HOLDS_INT(item))
                values.push_back(g_value_get_int(item));
        }
    } else if (GST_VALUE_HOLDS_INT_RANGE(value)) {
        for (int candidate : rangeCandidates)
            if (InIntRange(value, candidate))
                values.push_back(candidate);
    }
    return values;
}

std::vector<std::string> SubtypesOf(const GstStructure* structure)
{
    std::vector<std::string> subtypes;
    // JPEG maps to the MJPEG subtype, raw video gives one subtype per format string, and every
    // other media name gives none, so the caller skips it.
    if (gst_structure_has_name(structure, "image/jpeg")) {
        subtypes.push_back(CaptureConst::kSubtypeMjpeg);
    } else if (gst_structure_has_name(structure, "video/x-raw")) {
        const GValue* format = gst_structure_get_value(structure, "format");
        if (format && G_VALUE_HOLDS_STRING(format)) {
            subtypes.push_back(g_value_get_string(format));
        } else if (format && GST_VALUE_HOLDS_LIST(format)) {
            for (guint i = 0; i < gst_value_list_get_size(format); ++i) {
                const GValue* item = gst_value_list_get_value(format, i);
                if (G_VALUE_HOLDS_STRING(item))
                    subtypes.push_back(g_value_get_string(item));
            }
        }
    }
    return subtypes;
}

// The default 0/1 ranks 0 in FrameRateRank, so any positive fraction replaces it.
struct Rate {
    int numerator = 0;
    int denominator = 1;
};

bool Better(const Rate& a, const Rate& b)
{
    return FrameRateRank(a.numerator, a.denominator) > FrameRateRank(b.numerator, b.denominator);
}

void Consider(Rate& best, const GValue* value)
{
    // Non-fraction values leave the current best unchanged.
    if (!value || !GST_VALUE_HOLDS_FRACTION(value))
        return;
    const Rate rate{gst_value_get_fraction_numerator(value), gst_value_get_fraction_denominator(value)};
    if (Better(rate, best))
        best = rate;
}

// The most wanted of the rates a structure allows (FrameRateRank); a range
// gives the wanted rate itself when it holds it, else its nearer end.
Rate BestRate(const GstStructure* structure)
{
    Rate best;
    const GValue* value = gst_structure_get_value(structure, "framerate");
    if (!value)
        return best;
    if (GST_VALUE_HOLDS_LIST(value)) {
        for (guint i = 0; i < gst_value_list_get_size(value); ++i)
            Consider(best, gst_value_list_get_value(value, i));
    } else if (GST_VALUE_HOLDS_FRACTION_RANGE(value)) {
        const GValue* low = gst_value_get_fraction_range_min(value);
        const GValue* high = gst_value_get_fraction_range_max(value);
        // The wanted rate is built as a fraction so GStreamer's own ordering compares it with the
        // range ends: inside the range it is taken, below it the low end, above it the high end;
        // with a wanted rate of 30, range 60/1..120/1 gives 60/1.
        GValue wanted = G_VALUE_INIT;
        g_value_init(&wanted, GST_TYPE_FRACTION);
        gst_value_set_fraction(&wanted, CaptureConst::kWantedRate, 1);
        if (gst_value_compare(&wanted, low) != GST_VALUE_LESS_THAN &&
            gst_value_compare(&wanted, high) != GST_VALUE_GREATER_THAN)
            Consider(best, &wanted);
        else
            Consider(best, gst_value_compare(&wanted, low) == GST_VALUE_LESS_THAN ? low : high);
        g_value_unset(&wanted);
    } else {
        Consider(best, value);
    }
    return best;
}

void AddUnique(std::vector<VideoFormat>& formats, VideoFormat format)
{
    // Non-positive sizes never become formats.
    if (format.width <= 0 || format.height <= 0)
        return;
    // Equality ignores the rate, so a match may carry a different rate.
    auto same = std::find(formats.begin(), formats.end(), format);
    if (same == formats.end()) {
        formats.push_back(std::move(format));
        return;
    }
    // The same format offered again at other rates: keep the better rate.
    if (Better({format.rateNumerator, format.rateDenominator}, {same->rateNumerator, same->rateDenominator})) {
        same->rateNumerator = format.rateNumerator;
        same->rateDenominator = format.rateDenominator;
    }
}

} // namespace

std::vector<VideoFormat> FormatsFromCaps(const GstCaps* caps)
{
    std::vector<VideoFormat> formats;
    // ANY caps name no concrete format, so nothing is offered.
    if (!caps || gst_caps_is_any(caps))
        return formats;
    const std::vector<int> widthCandidates(std::begin(kRangeWidths), std::end(kRangeWidths));
    for (guint i = 0; i < gst_caps_get_size(caps); ++i) {
        const GstStructure* structure = gst_caps_get_structure(caps, i);
        const std::vector<std::string> subtypes = SubtypesOf(structure);
        if (subtypes.empty())
            continue;
        const std::vector<int> widths = FieldValues(gst_structure_get_value(structure, "width"), widthCandidates);
        const GValue* heightValue = gst_structure_get_value(structure, "height");
        // One rate per structure, shared by every subtype and size it yields.
        const Rate rate = BestRate(structure);
        for (const std::string& subtype : subtypes) {
            for (int width : widths) {
                // A height range pairs with the 4:3 height of each width.
                const std::vector<int> heights = FieldValues(heightValue, {width * 3 / 4});
                // A fixed or listed height ignores the candidate, so every width pairs with every
                // height; e.g. widths {640, 320} and height 480 give 640x480 and 320x480.
                for (int height : heights)
                    AddUnique(formats, VideoFormat{subtype, width, height, rate.numerator, rate.denominator});
            }
        }
    }
    return formats;
}

GstCaps* CapsForFormat(const VideoFormat& format)
{
    GstCaps* caps = nullptr;
    // The MJPEG subtype maps back to image/jpeg with no format field; any other subtype is taken
    // as a raw format name.
    if (format.subtype == CaptureConst::kSubtypeMjpeg)
        caps = gst_caps_new_simple("image/jpeg", "width", G_TYPE_INT, format.width, "height", G_TYPE_INT,
                                   format.height, nullptr);
    else
        caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, format.subtype.c_str(), "width",
                                   G_TYPE_INT, format.width, "height", G_TYPE_INT, format.height, nullptr);
    // A zero or invalid rate leaves the framerate open for the source to choose.
    if (format.rateNumerator > 0 && format.rateDenominator > 0)
        gst_caps_set_simple(caps, "framerate", GST_TYPE_FRACTION, format.rateNumerator, format.rateDenominator,
                            nullptr);
    return caps;
}

GstCaps* RawCapsOfWidth(int width)
{
    return gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, width, nullptr);
}

GstCaps* MjpegCapsOfWidth(int width)
{
    return gst_caps_new_simple("image/jpeg", "width", G_TYPE_INT, width, nullptr);
}

bool VideoFormatFromCaps(const GstCaps* caps, VideoFormat& format)
{
    // Caps with several structures are not one fixed format and are rejected.
    if (!caps || gst_caps_get_size(caps) != 1)
        return false;
    const GstStructure* structure = gst_caps_get_structure(caps, 0);
    // MJPEG caps fail here; a missing format string or a width or height that is a range or list
    // fails the next check.
    if (!gst_structure_has_name(structure, "video/x-raw"))
        return false;
    const char* name = gst_structure_get_string(structure, "format");
    int width = 0;
    int height = 0;
    if (!name || !gst_structure_get_int(structure, "width", &width) ||
        !gst_structure_get_int(structure, "height", &height))
        return false;
    // The rate stays at its 0/1 default, meaning unspecified.
    format = VideoFormat{name, width, height};
    return true;
}

std::string DescribeCaps(const GstCaps* caps)
{
    if (!caps || gst_caps_is_empty(caps))
        return "no format";
    if (gst_caps_is_any(caps))
        return "any format";
    // Only the first structure is described; the count of the others is appended at the end.
    const GstStructure* structure = gst_caps_get_structure(caps, 0);
    std::string subtype = gst_structure_get_name(structure);
    if (gst_structure_has_name(structure, "image/jpeg"))
        subtype = CaptureConst::kSubtypeMjpeg;
    else if (const char* format = gst_structure_get_string(structure, "format"))
        subtype = format;
    int width = 0;
    int height = 0;
    std::string text;
    if (gst_structure_get_int(structure, "width", &width) && gst_structure_get_int(structure, "height", &height))
        text = std::to_string(width) + "x" + std::to_string(height) + " " + subtype;
    else
        text = subtype + " of any size";
    int numerator = 0;
    int denominator = 1;
    // A numerator of 0 is GStreamer's mark for a variable rate.
    if (!gst_structure_get_fraction(structure, "framerate", &numerator, &denominator))
        text += " at any frame rate";
    else if (numerator == 0)
        text += " at a variable frame rate";
    else
        text += " at " + std::to_string(numerator) + "/" + std::to_string(denominator) + " frames a second";
    if (gst_caps_get_size(caps) > 1)
        text += " (or " + std::to_string(gst_caps_get_size(caps) - 1) + " other formats)";
    return text;
}

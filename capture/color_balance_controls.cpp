/*
 * Presents a GStreamer element's colour-balance interface as IDeviceControls.
 * OpenColorBalanceControls finds the interface on the source or inside its bin and takes a
 * reference. CColorBalanceControls releases that reference when it is destroyed. Each channel
 * becomes an Integer control whose id is its position in the channel list, so ReadControls and
 * SetValue both walk that list by index.
 */
#include "capture/color_balance_controls.h"

#include <gst/video/colorbalance.h>

#include <cctype>

namespace {

// Channel labels come as "BRIGHTNESS" from some elements: show them as "Brightness".
std::string ReadableLabel(const char* label)
{
    // A null label becomes empty. A label is changed only when it has no lowercase letter at all:
    // every character after the first is lowered, so "BRIGHTNESS" becomes "Brightness" and "Hue"
    // stays as it is.
    std::string text = label ? label : "";
    bool hasLower = false;
    for (char c : text)
        hasLower = hasLower || std::islower(static_cast<unsigned char>(c));
    if (!hasLower)
        for (std::size_t i = 1; i < text.size(); ++i)
            text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    return text;
}

class CColorBalanceControls final : public IDeviceControls {
public:
    CColorBalanceControls(GstColorBalance* balance, std::string sourceName)
        : balance_(balance), sourceName_(std::move(sourceName))
    {
    }
    ~CColorBalanceControls() override { gst_object_unref(balance_); }
    CColorBalanceControls(const CColorBalanceControls&) = delete;
    CColorBalanceControls& operator=(const CColorBalanceControls&) = delete;

    std::string SourceName() const override { return sourceName_; }

    std::vector<DeviceControl> ReadControls() override
    {
        std::vector<DeviceControl> controls;
        // The index advances for every channel, skipped ones included, so each id matches the
        // position Channel() walks to.
        std::uint32_t index = 0;
        for (const GList* item = gst_color_balance_list_channels(balance_); item; item = item->next, ++index) {
            GstColorBalanceChannel* channel = GST_COLOR_BALANCE_CHANNEL(item->data);
            if (channel->max_value < channel->min_value)
                continue;
            DeviceControl control;
            control.id = index;
            control.kind = DeviceControl::Kind::Integer;
            control.name = ReadableLabel(channel->label);
            control.minimum = channel->min_value;
            control.maximum = channel->max_value;
            control.value = gst_color_balance_get_value(balance_, channel);
            // The interface knows no default: the middle of the range is where
            // the usual elements leave the picture untouched.
            control.defaultValue = channel->min_value + (channel->max_value - channel->min_value) / 2;
            controls.push_back(std::move(control));
        }
        return controls;
    }

    bool SetValue(std::uint32_t id, int value) override
    {
        GstColorBalanceChannel* channel = Channel(id);
        // A value outside the channel's range is refused before it reaches the element, so the
        // caller gets false rather than a clamped value.
        if (!channel || value < channel->min_value || value > channel->max_value)
            return false;
        gst_color_balance_set_value(balance_, channel, value);
        return true;
    }

private:
    GstColorBalanceChannel* Channel(std::uint32_t id) const
    {
        const GList* item = gst_color_balance_list_channels(balance_);
        for (std::uint32_t index = 0; item && index < id; ++index)
            item = item->next;
        return item ? GST_COLOR_BALANCE_CHANNEL(item->data) : nullptr;
    }

    GstColorBalance* const balance_;
    const std::string sourceName_;
};

} // namespace

std::unique_ptr<IDeviceControls> OpenColorBalanceControls(GstElement* source)
{
    if (!source)
        return nullptr;
    GstElement* element = nullptr;
    // The reference taken here, from gst_object_ref or from gst_bin_get_by_interface, is the one
    // the controls object unrefs in its destructor.
    if (GST_IS_COLOR_BALANCE(source))
        element = GST_ELEMENT(gst_object_ref(source));
    else if (GST_IS_BIN(source))
        element = gst_bin_get_by_interface(GST_BIN(source), GST_TYPE_COLOR_BALANCE);
    if (!element)
        return nullptr;
    // An element that has the interface but no channels offers nothing, so its reference is
    // dropped here.
    if (!gst_color_balance_list_channels(GST_COLOR_BALANCE(element))) {
        gst_object_unref(element);
        return nullptr;
    }
    // The caption uses the name of the element passed in, not that of the inner element carrying
    // the interface.
    gchar* name = gst_object_get_name(GST_OBJECT(source));
    std::string sourceName = name ? name : "";
    g_free(name);
    return std::make_unique<CColorBalanceControls>(GST_COLOR_BALANCE(element), std::move(sourceName));
}

// A video format as the camera subsystem sees it: subtype, width and height.
#pragma once

#include <string>

struct VideoFormat {
    // A raw format's GStreamer name ("YUY2", "I420", "BGR", ...), or "MJPG".
    std::string subtype;
    int width = 0;
    int height = 0;

    bool operator==(const VideoFormat& other) const
    {
        return subtype == other.subtype && width == other.width && height == other.height;
    }
    bool operator!=(const VideoFormat& other) const { return !(*this == other); }
};

// One of the YUV formats that format negotiation prefers.
bool IsPreferredYuvSubtype(const std::string& subtype);

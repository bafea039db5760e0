// A video format as the camera subsystem sees it: subtype, width and height.
#pragma once

#include <string>

struct VideoFormat {
    // A raw format's GStreamer name ("YUY2", "I420", "BGR", ...), or "MJPG".
    std::string subtype;
    int width = 0;
    int height = 0;
    // The frame rate to ask for, as a fraction; 0 leaves it to the device.
    // Not part of the format's identity: a format is one subtype and size.
    int rateNumerator = 0;
    int rateDenominator = 1;

    bool operator==(const VideoFormat& other) const
    {
        return subtype == other.subtype && width == other.width && height == other.height;
    }
    bool operator!=(const VideoFormat& other) const { return !(*this == other); }
};

// One of the YUV formats that format negotiation prefers.
bool IsPreferredYuvSubtype(const std::string& subtype);

// How much a frame rate is wanted: rates up to 30 frames a second first (the
// higher the better), then rates above 30 (the lower the better); an unknown
// rate (0) last. Higher is better.
double FrameRateRank(int numerator, int denominator);

// A known rate above 30 frames a second: the chain drops pictures down to 30.
bool FasterThanWanted(int numerator, int denominator);

// Width and height of the largest centred 4:3 part of a picture of this size
// (a wider picture loses its sides, a taller one its top and bottom), on even
// numbers so that subsampled formats can be cut there.
void Centre4x3(int width, int height, int& cropWidth, int& cropHeight);

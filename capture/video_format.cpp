/*
 * Small helpers on formats and rates: ranking rates, testing them against the wanted rate,
 * cropping to 4:3 and matching preferred YUV names.
 */
#include "capture/video_format.h"

#include "capture/capture_constants.h"

double FrameRateRank(int numerator, int denominator)
{
    if (numerator <= 0 || denominator <= 0)
        return 0.0;
    const double rate = double(numerator) / double(denominator);
    // With a wanted rate of 30, 25/1 scores 2.025 and 60/1 about 1.017, so the slower rate ranks
    // higher.
    if (rate <= CaptureConst::kWantedRate)
        return 2.0 + rate / 1000.0;
    return 1.0 + 1.0 / rate;
}

bool FasterThanWanted(int numerator, int denominator)
{
    return numerator > 0 && denominator > 0 &&
           static_cast<long long>(numerator) > static_cast<long long>(CaptureConst::kWantedRate) * denominator;
}

void Centre4x3(int width, int height, int& cropWidth, int& cropHeight)
{
    cropWidth = width;
    cropHeight = height;
    if (static_cast<long>(width) * 3 > static_cast<long>(height) * 4)
        cropWidth = static_cast<int>(static_cast<long>(height) * 4 / 3);
    else
        cropHeight = static_cast<int>(static_cast<long>(width) * 3 / 4);
    // Clearing the low bit rounds each side down to even; e.g. 1920x1080 crops to 1440x1080.
    cropWidth &= ~1;
    cropHeight &= ~1;
}

bool IsPreferredYuvSubtype(const std::string& subtype)
{
    for (const char* yuv : CaptureConst::kYuvSubtypes)
        if (subtype == yuv)
            return true;
    return false;
}

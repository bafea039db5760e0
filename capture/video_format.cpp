#include "capture/video_format.h"

#include "capture/capture_constants.h"

bool IsPreferredYuvSubtype(const std::string& subtype)
{
    for (const char* yuv : CaptureConst::kYuvSubtypes)
        if (subtype == yuv)
            return true;
    return false;
}

// Making a playable WebM file of what an unfinished one holds, with
// GStreamer: its streams are read out of it (matroskademux) and written again
// as they are, nothing decoded or encoded (webmmux), which gives the new file
// the index and length an unfinished one lacks. And the first picture of a
// recording, for its thumbnail. Both run on the caller's thread and may
// take a while: never the user-interface thread.
#pragma once

#include "base/picture.h"

#include <atomic>
#include <string>

struct RemuxOutcome {
    enum class Result { Written, Unreadable, NotWritten, Cancelled };
    Result result = Result::Unreadable;
    int pictures = 0;    // video frames written
    std::string reason;  // why it failed, as GStreamer tells it
};

// Rewrites the whole of source (which must end on a complete part of the
// file) into target. Written when target holds at least one picture;
// Unreadable when source cannot be read as WebM or holds no picture;
// NotWritten when target could not be written; Cancelled when cancel was
// set meanwhile. target is removed unless Written.
RemuxOutcome RemuxWebm(const std::string& source, const std::string& target, const std::atomic<bool>& cancel);

// The recording's first picture, upright, as the strip's thumbnails take it
// (a CPicture, rows bottom-up); empty when none can be decoded.
CPicture FirstPictureOfRecording(const std::string& path);

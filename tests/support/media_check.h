// What a recorded file holds, as GStreamer's discoverer reads it, and whether
// it decodes from start to end without an error (counting its pictures).
#pragma once

#include <string>

struct MediaFacts {
    bool read = false;        // the discoverer could read the file at all
    std::string error;        // why not
    double seconds = 0;       // duration
    int width = 0, height = 0;
    int fpsNumerator = 0, fpsDenominator = 0;
    bool hasVideo = false;
    bool hasSound = false;
};

MediaFacts DiscoverMedia(const std::string& path);

struct DecodeOutcome {
    bool reachedEnd = false;  // end of stream without an error
    std::string error;
    int videoFrames = 0;
    double firstFrameSeconds = -1; // time stamp of the first picture
    double lastFrameSeconds = 0;   // and of the last
    // The mean brightness (luma, 0-255) of the file's last picture; -1 when
    // there is none.
    double lastPictureLuma = -1;
    // Sound: how much of it there is in all, and where it starts and ends
    // (-1 and 0 without sound).
    double soundSeconds = 0;
    double soundStartSeconds = -1;
    double soundEndSeconds = 0;
};

// Decodes every stream of the file as fast as it goes (no clock).
DecodeOutcome DecodeToEnd(const std::string& path, int timeoutMs = 60000);

// A finished recording, checked with gtest: discovered as WebM video of
// 640 x 480 at 25 pictures a second, at least leastSeconds long, with a sound
// track exactly when sound is set, and decoded to its end with 25 pictures
// for each second its pictures span (within 2 %: no gaps), that span being
// the file's length give or take a quarter second (sound and pictures end
// together).
void ExpectPlayableRecording(const std::string& path, bool sound, double leastSeconds);

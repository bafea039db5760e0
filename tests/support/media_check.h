// What a recorded file holds, as GStreamer's discoverer reads it, and whether
// it decodes from start to end without an error (counting its pictures).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// A decoded picture's grey levels (its luma), top row first.
struct GreyPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> levels;
    bool IsEmpty() const { return levels.empty(); }
    int At(int x, int y) const { return levels[static_cast<std::size_t>(y) * width + x]; }
    // The mean grey level (0-255); -1 for no picture.
    double MeanLevel() const;
};

struct DecodeOutcome {
    bool reachedEnd = false;  // end of stream without an error
    std::string error;
    int videoFrames = 0;
    // Pictures that differ visibly from the one before them (the first
    // counts): a picture the encoder repeated because none came in time
    // does not, however the encoder refined it.
    int distinctPictures = 0;
    double firstFrameSeconds = -1; // time stamp of the first picture
    double lastFrameSeconds = 0;   // and of the last
    // The first and the last picture, as decoded.
    GreyPicture firstPicture;
    GreyPicture lastPicture;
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

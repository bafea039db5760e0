// Numbers and texts of video recording, in one place.
#pragma once

#include <cstdint>

namespace RecordingConst {

// The file: VP8 video and Opus sound in WebM, 640 x 480 at 25 frames a second.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFramesPerSecond = 25;
constexpr std::uint64_t kFrameNs = 1000000000ull / kFramesPerSecond;
// A view of other proportions than the file's 4:3 is recorded as its middle
// 4:3 part, without bars (base/four_by_three_area.h).
constexpr const char* kExtension = ".webm";
// The file is written under this name in the same folder and only gets its
// own name once it is complete.
constexpr const char* kPartPrefix = ".";
constexpr const char* kPartSuffix = ".part";
// The desktop's name for its videos folder (user-dirs), and where videos go
// when it names none.
constexpr const char* kVideosKey = "XDG_VIDEOS_DIR";
constexpr const char* kVideosInHome = "~/Videos";
// A part file left behind (a crash, a power cut) is mended into a file of
// its name with this before the extension, then given its own name.
constexpr const char* kRecoveredInfix = ".recovered";
// Mending one: how often it looks whether the program is closing, and how
// long the first picture (for its thumbnail) may take to decode.
constexpr std::uint64_t kRemuxPollNs = 50000000ull;
constexpr std::uint64_t kFirstPictureWaitNs = 10000000000ull;

// Encoder: bits a second, and a key frame at least this often (frames).
constexpr int kVideoBitRate = 800000;
constexpr int kKeyFrameDistance = 50;
constexpr int kEncoderSpeed = 16; // the fastest realtime setting (vp8enc cpu-used)
constexpr int kEncoderThreads = 2;
// The chain's threads run at the program's own priority: at a lower one a
// machine busy with other work left the encoder almost no time (a few
// pictures a minute, and a file that could not be finished when asked).
// When the encoder is behind, the view finds no free buffer (kFramePoolSize)
// and that picture is not recorded; the view itself never waits for it.

// The UI thread reads the view back into one of this many buffers and hands
// it over; with all of them still waiting to be scaled a frame is dropped.
constexpr int kFramePoolSize = 4;
// Scaled pictures waiting for the encoder at the chain's entrance: with this
// many there, the scaling waits (and the pool's buffers stay away).
constexpr int kScaledPicturesQueued = 2;

// Sound waits for the encoder at most this long as it came from the
// microphone, and for the pictures it is muxed with at most this long
// encoded (Opus: about 8 kB a second).
constexpr std::uint64_t kSoundQueueNs = 3000000000ull;
constexpr std::uint64_t kEncodedSoundQueueNs = 30000000000ull;
// Sound stamped as it arrives follows the sound before it without a gap
// while it arrives within this of where that ended (pictures and sound stay
// in step within it); further off, it is stamped afresh.
constexpr std::uint64_t kSoundJitterNs = 80000000ull;
// A microphone that has delivered nothing for this long (since the file's
// first picture or since its last sound) is dropped: the file's sound ends
// there and its pictures go on.
constexpr std::uint64_t kSoundStallNs = 2000000000ull;

// The recording stops by itself (and ends the file properly) before the disk
// is full: while less than this is free in the folder.
constexpr std::uint64_t kFreeSpaceReserveBytes = 1024 * 1024;
// How often the folder's free space (and the camera) is looked at.
constexpr int kWatchPeriodMs = 250;
// How long ending a recording may take before the file is closed as it is
// (it plays, but without its index): on a busy machine the encoder may be
// seconds behind. Closing the program waits less, the window being
// unresponsive meanwhile.
constexpr int kFinishTimeoutMs = 20000;
constexpr int kCloseWaitMs = 10000;

// The recording code's GStreamer debug category (recording_trace.h).
constexpr const char* kTraceCategory = "morfello-recording";
constexpr const char* kTraceDescription = "Morfello's video recordings: start, end, failures";

// Messages (caption "Morfello").
// A recording that cannot start: this line, then the folder and the reason
// (base/folder_error_text.h).
constexpr const char* kMsgCannotStart = "Error starting the video recording!";
// The reasons when GStreamer itself cannot start, and when the chain would
// not start and GStreamer gave no reason.
constexpr const char* kGStreamerNotStarted = "GStreamer could not be started";
constexpr const char* kNoReasonKnown = "the recording chain would not start";
// The reason when a GStreamer element the recording needs is not installed
// (%s: the element's name).
constexpr const char* kMissingElementFormat = "GStreamer's element \"%s\" is missing (its plugin is not installed)";
// Told when a recording whose microphone stopped ends (%s: the time into the
// file, "0:12", "1:02:03" past an hour).
constexpr const char* kMsgSoundStoppedFormat = "The microphone stopped: the video has no sound after %s.";
constexpr const char* kMsgDiskFull = "The disk is full: the recording was stopped and saved.";
constexpr const char* kMsgWriteFailed = "Error writing the video recording!";
constexpr const char* kMsgCameraFailed = "The camera stopped: the recording was stopped and saved.";

} // namespace RecordingConst

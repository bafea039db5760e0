// Numbers and texts of the pictures side of the program
// (snapshots, the saved-picture strip, the picture viewer, JPEG files), in one
// place.
#pragma once

#include <cstddef>

namespace PictureConst {

// --- JPEG files ---
// Quality of every picture the program writes (colour sampled 4:2:2).
constexpr int kJpegQuality = 85;
// Files larger than this are not read: no picture the program writes comes
// near it, and a file that large is not worth holding in memory to find out.
constexpr std::size_t kMaxJpegFileBytes = std::size_t(128) << 20;
// Pictures declaring more pixels than this are refused before any allocation
// (64 million: far above any display the program could take a snapshot of).
constexpr std::size_t kMaxJpegPixels = std::size_t(1) << 26;

// --- Snapshot files ---
// A snapshot is named after the seconds since 1970: "%u.jpg". A second picture
// in the same second gets "%u-2.jpg", a third "%u-3.jpg" and so on, so that
// no picture replaces another.
constexpr const char* kSnapshotNameFormat = "%u.jpg";
constexpr const char* kSnapshotCopyNameFormat = "%u-%d.jpg";
constexpr int kMaxSnapshotCopies = 1000;
constexpr const char* kErrorSavingPicture = "Error saving picture!";
// While pictures are being saved, the user-interface thread looks for their
// results this often (milliseconds): a thumbnail appears at most this long
// after its file is in place.
constexpr int kSaveResultPollMs = 20;
// The saver's thread runs at this niceness, below the user-interface thread:
// a picture may take a little longer to reach the disk, a tick may not.
constexpr int kSaverNice = 10;

// --- Saved-picture strip ---
constexpr int kThumbnailWidth = 128;
constexpr int kThumbnailHeight = 96;
// Thumbnails are kept as JPEG at this quality (see CThumbnailStore).
constexpr int kThumbnailJpegQuality = 90;
// A recording's thumbnail carries a film strip down both sides.
constexpr int kFilmBandWidth = 10;
constexpr int kFilmHoleWidth = 4;
constexpr int kFilmHoleHeight = 6;
constexpr int kFilmHoleSpacing = 12;
constexpr unsigned char kFilmHoleGrey = 230;

// --- Picture viewer ---
// Its outer size with a frame 3 pixels wide and a caption 22 high.
constexpr int kViewerWidth = 654;
constexpr int kViewerHeight = 584;
// The picture area; larger pictures are squeezed to exactly its size.
constexpr int kViewerPictureX = 4;
constexpr int kViewerPictureY = 0;
constexpr int kViewerPictureWidth = 640;
constexpr int kViewerPictureHeight = 480;
// The dialog's inside: the area in the middle of its width. A window
// manager's frame comes outside it.
constexpr int kViewerFrameBorder = 3;
constexpr int kViewerCaptionHeight = 22;
constexpr int kViewerClientWidth = kViewerWidth - 2 * kViewerFrameBorder;
constexpr int kViewerClientHeight = kViewerHeight - 2 * kViewerFrameBorder - kViewerCaptionHeight;
static_assert(kViewerClientWidth == 2 * kViewerPictureX + kViewerPictureWidth, "the picture area sits in the middle");

// Control ids of the viewer.
constexpr int kViewerCloseId = 1022;
constexpr int kViewerPrevId = 1023;
constexpr int kViewerNextId = 1024;
constexpr int kViewerPictureId = 1025;
constexpr int kViewerPrintId = 1027;
constexpr int kViewerDeleteId = 1028;

// Button places (their sizes come from their pictures).
constexpr int kViewerCloseX = 293, kViewerCloseY = 486;
constexpr int kViewerPrevX = 473, kViewerPrevY = 495;
constexpr int kViewerNextX = 560, kViewerNextY = 495;
constexpr int kViewerPrintX = 80, kViewerPrintY = 495;
constexpr int kViewerDeleteX = 150, kViewerDeleteY = 495;

constexpr const char* kViewerCaption = "Viewing picture";
constexpr const char* kViewerTitleFormat = "Viewing picture %i of %i";
constexpr const char* kErrorUnknownFileName = "Error loading image file! Unknown file name.";
constexpr const char* kErrorFileMissing = "Error loading image file! Does the file exist on disk?";
// The first line of the message when a picture cannot go to the trash; the
// file and the reason follow on the next.
constexpr const char* kErrorDeletingPicture = "Error deleting picture!";

} // namespace PictureConst

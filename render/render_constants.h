// Numbers and texts of the OpenGL view, in one place.
#pragma once

namespace RenderConst {

constexpr int kRenderPeriodMs = 40;
// The least time between two render ticks, left for the toolkit's other
// events; a tick that ends later than this before the next one skips it.
constexpr int kRenderMinGapMs = 4;
constexpr int kFirstTickWithoutCameraMs = 100;
// How long the start-up picture shows (the main window times it).
constexpr int kFirstSetUpFreezeMs = 4500;
// How long the view holds its picture after its window's GL set-up unless
// told otherwise, and the hold that lasts until Unfreeze().
constexpr int kLaterSetUpFreezeMs = 500;
constexpr int kHoldUntilUnfrozen = 0;
constexpr int kSnapshotFreezeMs = 3000;
constexpr int kCountdownStepMs = 1000;
constexpr int kCountdownLastStepMs = 500;
constexpr int kHelpVisibleMs = 5000;

// Scene.
constexpr float kEyeDistance = 1.186f;
constexpr double kFieldOfViewDegrees = 35.0;
constexpr double kAspect = 1.33333;
// A full screen of other proportions than the picture's 4:3 shows it whole,
// with black bars (base/four_by_three_area.h).
constexpr double kNearPlane = 0.01;
constexpr double kFarPlane = 2000.0;
constexpr float kZoomScale = 0.7f;

// Sizes.
constexpr int kWindowedWidth = 640;
constexpr int kWindowedHeight = 480;
constexpr int kSmallFrameWidth = 320;
constexpr int kSmallFrameHeight = 240;
constexpr int kSmallTextureWidth = 512;
constexpr int kSmallTextureHeight = 256;

// Effect previews: 80x94 bottom-up BGR pictures, the effect's label in the
// lower 34 rows and the live preview in the upper 60.
constexpr int kPreviewWidth = 80;
constexpr int kPreviewHeight = 60;
constexpr int kLabelHeight = 34;
constexpr int kPreviewBufferHeight = kLabelHeight + kPreviewHeight;
constexpr int kPreviewRowBytes = kPreviewWidth * 3;
constexpr int kPreviewOffset = kLabelHeight * kPreviewRowBytes;             // 8,160
constexpr int kPreviewBufferBytes = kPreviewBufferHeight * kPreviewRowBytes; // 22,560
constexpr int kPreviewInterval = 30; // a preview pass on one tick in 31

// The no-camera banner: a 256x32 picture in the lower rows of a 256x256 texture.
constexpr int kBannerWidth = 256;
constexpr int kBannerHeight = 32;
constexpr int kBannerTextureSide = 256;

// Overlays.
// The overlay font's glyphs are a fixed number of pixels; its advance and
// shadow offset are given in device units of a view of this size, and drawn
// as many pixels as there, so that a text and its shadow keep their look in a
// view of any size (full screen too) and at any display scale.
constexpr float kFontReferenceWidth = 640.0f;
constexpr float kFontReferenceHeight = 480.0f;
constexpr float kTextRed = 0.999f, kTextGreen = 0.631f, kTextBlue = 0.176f;
constexpr float kCountdownAlpha = 0.4f;
constexpr float kCountdownAdvance = 0.048f;
constexpr float kCountdownScale = 3.0f;
constexpr int kCountdownX = 10, kCountdownY = 400;
constexpr float kHelpAlpha = 0.8f;
constexpr float kHelpAdvance = 0.028f;
constexpr float kHelpScale = 1.0f;
constexpr const char* kClickText = "clic!";
// The recording mark in the top-right corner: a red dot and the time (m:ss),
// placed in pixels from the top and from the right edge.
constexpr int kRecordingMarkY = 30;       // the dot's centre
constexpr int kRecordingMarkMargin = 40;  // right edge to the text's end
constexpr int kRecordingMarkTextRise = 16; // the text's cell starts this far above the dot's centre
constexpr float kRecordingMarkScale = 1.5f;
constexpr float kRecordingMarkAdvance = 0.028f;
constexpr float kRecordingMarkAlpha = 0.9f;
constexpr float kRecordingDotRadius = 8.0f;
constexpr int kRecordingDotGap = 10; // the dot's centre left of the text
constexpr int kRecordingDotSegments = 20;
constexpr float kRecordingDotRed = 0.9f, kRecordingDotGreen = 0.05f, kRecordingDotBlue = 0.05f;
// The full-screen help lines (their texts are the program's, given to the
// view): one under the other, in pixels from the left and from the top, 80
// apart while four fit; more lines close up so that the last stays above
// the countdown's digits (which may come while the help shows).
constexpr int kHelpLineX = 80;
constexpr int kHelpFirstLineY = 120;
constexpr int kHelpLastLineMaxY = 360;
constexpr int kHelpLineSpacing = 80;

// The overlay font, a data file beside the program.
constexpr const char* kFontFileName = "512.fnt";

// Id of the Photo button on the main form, enabled again when the view unfreezes.
constexpr int kPhotoButtonId = 1019;

// Diagnostics: the environment variable that names the file of the render
// tick log (render/tick_log.h), and how many ticks it holds between writes
// (256 ticks, about ten seconds).
constexpr const char* kTickLogVariable = "MORFELLO_TICK_LOG";
constexpr int kTickLogBatch = 256;

// The trace of GL errors (render/gl_trace.h): at most this many are told in
// a program's life (an error made by every frame would otherwise fill the
// trace 25 times a second), and one check reads at most this many (glGetError
// keeps one flag per kind of error; a broken driver might never clear them).
constexpr int kMaxTracedGLErrors = 100;
constexpr int kMaxGLErrorsPerCheck = 16;

} // namespace RenderConst

// The image readers (TGA files such as the overlay font).
namespace ImageReaderConst {

// Written on the standard output as "<message> - <file name>".
constexpr const char* kMsgFileNotFound = "File not found";
constexpr const char* kMsgColourMapped = "8-bit colour no longer supported";
constexpr const char* kMsgUnsupportedRgb = "Unsupported RGB format";
constexpr const char* kMsgGreyscale = "Must be LUMINANCE or ALPHA greyscale";
constexpr const char* kMsgUnsupportedCompressedRgb = "Unsupported compressed RGB format";
// Ours, for files the five above do not cover:
constexpr const char* kMsgUnsupportedType = "Unsupported TGA image type";
constexpr const char* kMsgUnsupportedLayout = "Image ID field or colour map not supported";
constexpr const char* kMsgUnsupportedSize = "Unsupported image size";
constexpr const char* kMsgIncomplete = "Image data incomplete";
constexpr const char* kMsgUnknownFileType = "Unknown image file type";

// Larger sides are refused before anything is allocated (a header can claim
// 65535 x 65535); the font is 512 x 512.
constexpr int kMaxImageSide = 4096;
// Sides that are not powers of two are resampled to a power of two up to this.
constexpr int kMaxResampledSide = 1024;
// The fallback picture: a checkerboard of 16-pixel squares.
constexpr int kFallbackSide = 128;
constexpr int kFallbackSquareBit = 16;

} // namespace ImageReaderConst

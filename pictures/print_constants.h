// Names and texts of printing, in one place.
#pragma once

namespace PrintConst {

// The name of every print job.
constexpr const char* kDocumentName = "Morfello";
// The caption of every printing error message.
constexpr const char* kErrorCaption = "Morfello - Printing Error";

constexpr const char* kErrorStartDocument = "Can't start printing";
constexpr const char* kErrorStartPage = "Can't start page";
// Drawing the picture failed; %i is the system's error number.
constexpr const char* kErrorDraw = "Can't StretchBlt Error # %i";
constexpr const char* kErrorEndDocument = "Can't end document";

// A page is taken to be on a queue's paper when their sizes differ by no
// more than this, in hundredths of a millimetre: the page's size in device
// pixels is rounded, and drivers round paper sizes to whole points.
constexpr int kPaperSizeTolerance = 200;

} // namespace PrintConst

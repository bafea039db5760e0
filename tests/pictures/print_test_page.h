// Reading a printed PDF back for the printing tests, through poppler-utils.
#pragma once

#include <wx/image.h>

#include <string>

// The number of pages of the PDF file, or -1 when it cannot be read.
int PdfPageCount(const std::string& pdf);

// The first page of the PDF file as an image at that many pixels per inch;
// an invalid image when it cannot be rendered.
wxImage RenderPdfPage(const std::string& pdf, int pixelsPerInch);

// The smallest rectangle holding every pixel of the image that is not
// (nearly) white; empty when there is none.
wxRect InkBounds(const wxImage& image);

/*
 * Reads a printed PDF back through the pdfinfo and pdftoppm tools, run by RunCommand, and finds
 * where anything was drawn on it. PdfPageCount takes the count from pdfinfo's "Pages:" line;
 * RenderPdfPage renders page one to a PPM beside the PDF, loads it and deletes that file;
 * InkBounds then scans the image for pixels that are not near white.
 */
#include "print_test_page.h"

#include "print_test_scheduler.h"

#include <wx/log.h>

#include <algorithm>
#include <cstdio>
#include <regex>

int PdfPageCount(const std::string& pdf)
{
    std::string output;
    if (RunCommand("pdfinfo '" + pdf + "'", &output) != 0)
        return -1;
    std::smatch match;
    if (!std::regex_search(output, match, std::regex("Pages:\\s+(\\d+)")))
        return -1;
    return std::stoi(match[1]);
}

wxImage RenderPdfPage(const std::string& pdf, int pixelsPerInch)
{
    const std::string prefix = pdf + ".page";
    if (RunCommand("pdftoppm -r " + std::to_string(pixelsPerInch) + " -f 1 -l 1 -singlefile '" + pdf + "' '" +
                   prefix + "'") != 0)
        return wxImage();
    // LoadFile needs the PNM handler, so it is added the first time round.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNM))
        wxImage::AddHandler(new wxPNMHandler);
    wxImage page;
    // wxLogNull keeps a failed load quiet; page then stays an invalid image.
    wxLogNull quiet;
    page.LoadFile(prefix + ".ppm", wxBITMAP_TYPE_PNM);
    std::remove((prefix + ".ppm").c_str());
    return page;
}

wxRect InkBounds(const wxImage& image)
{
    // The bounds start inverted, so the first ink pixel sets all four; right still -1 after the
    // scan means no ink at all.
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    const unsigned char* data = image.GetData();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x, data += 3)
            if (data[0] < 240 || data[1] < 240 || data[2] < 240) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

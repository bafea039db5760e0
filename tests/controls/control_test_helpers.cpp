/*
 * Support for control tests. ShownFrame keeps a raised top-level frame on screen for its lifetime.
 * The image helpers make and read wxImage RGB pixels. SendMouse and SendKey hand events straight
 * to a window's own handlers.
 */
#include "control_test_helpers.h"

#include <wx/event.h>

ShownFrame::ShownFrame(const wxSize& clientSize, const wxColour& background)
    : frame_(new wxFrame(nullptr, wxID_ANY, "controls test", wxPoint(0, 0), wxDefaultSize,
                         wxDEFAULT_FRAME_STYLE))
{
    frame_->SetBackgroundColour(background);
    frame_->SetClientSize(clientSize);
    frame_->Show();
    frame_->Raise();
    // Pumps events so the show, raise and resize are handled before the constructor returns.
    PumpEvents(100);
}

ShownFrame::~ShownFrame()
{
    // wxWidgets defers deleting a destroyed top-level window until idle, so events are pumped
    // afterwards.
    frame_->Destroy();
    PumpEvents(20);
}

wxImage SolidImage(int width, int height, const wxColour& colour)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return image;
}

void SetPixel(wxImage& image, int x, int y, const wxColour& colour)
{
    image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
}

wxColour PixelOf(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

void SendMouse(wxWindow* window, wxEventType type, const wxPoint& point)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetPosition(point);
    // Marks the left button held for down and double-click events, so handlers asking LeftIsDown
    // see it held.
    event.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK;
    window->HandleWindowEvent(event);
}

void SendKey(wxWindow* window, wxEventType type, int keyCode)
{
    wxKeyEvent event(type);
    event.SetEventObject(window);
    event.m_keyCode = keyCode;
    window->HandleWindowEvent(event);
}


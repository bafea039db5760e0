// Helpers for the control tests: a shown frame to hold controls, pictures
// drawn in the test, synthetic mouse and key events, and reading pixels.
#pragma once

#include "support/test_environment.h"

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <wx/event.h>

#include <ostream>
#include <vector>

// Readable colours in test failures.
inline void PrintTo(const wxColour& colour, std::ostream* out)
{
    *out << "RGB(" << int(colour.Red()) << ", " << int(colour.Green()) << ", " << int(colour.Blue()) << ")";
}

// A plain top-level window at the screen's top-left corner, shown, with a
// known background colour; destroyed with the helper.
class ShownFrame {
public:
    explicit ShownFrame(const wxSize& clientSize, const wxColour& background = wxColour(30, 60, 90));
    ~ShownFrame();
    ShownFrame(const ShownFrame&) = delete;
    ShownFrame& operator=(const ShownFrame&) = delete;

    wxFrame* operator->() const { return frame_; }
    wxFrame* get() const { return frame_; }

private:
    wxFrame* frame_;
};

// A picture of one colour, with optional single pixels of other colours.
wxImage SolidImage(int width, int height, const wxColour& colour);
void SetPixel(wxImage& image, int x, int y, const wxColour& colour);
wxColour PixelOf(const wxImage& image, int x, int y);

// Sends a mouse event of that type at a client point straight to the window's handlers.
void SendMouse(wxWindow* window, wxEventType type, const wxPoint& point);
// Sends a key event (down or up) for a wx key code straight to the window's handlers.
void SendKey(wxWindow* window, wxEventType type, int keyCode);

// Counts the events of one type that reach a window (and lets them go on),
// keeping a copy of the last one.
template <class Event>
class EventCounter {
public:
    EventCounter(wxWindow* window, const wxEventTypeTag<Event>& type) : window_(window), type_(type)
    {
        window_->Bind(type_, &EventCounter::OnEvent, this);
    }
    ~EventCounter() { window_->Unbind(type_, &EventCounter::OnEvent, this); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int count = 0;
    std::vector<Event> events;
    const Event& last() const { return events.back(); }

private:
    void OnEvent(Event& event)
    {
        ++count;
        events.push_back(event);
        event.Skip();
    }
    wxWindow* window_;
    wxEventTypeTag<Event> type_;
};

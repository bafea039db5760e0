// CSkinScrollBar: a horizontal scroll bar drawn entirely from pictures - two
// arrows, a track and a rounded thumb whose body is recoloured and lights up
// under the mouse (with a hand cursor).
//
// The bar keeps a position between 0 and its range (|max - min|) and tells its
// notification window (the parent it was created in) about every change by
// mouse with a MORFELLO_EVT_HSCROLL command event:
//   - SkinScrollCode::ThumbTrack after a click on the track and during a drag;
//   - SkinScrollCode::LineLeft / LineRight after an arrow step.
// The owner reads the bar's position, min and max in its handler and scrolls
// what the bar stands for. Setting the range or the position from code sends
// nothing.
//
// Mouse:
//   - a click on an arrow moves one line step when the button comes up; held
//     down, the arrow repeats every 100 ms from 250 ms after the press (timer 2
//     waits 150 ms, then timer 1 repeats), plus one step on release over it;
//   - a click on the track puts the thumb's centre under the pointer;
//   - pressing on the thumb and moving drags it; on release the thumb snaps to
//     the place of its position;
//   - the thumb is "hot" (hot colour, hand cursor) while the pointer is over
//     it; timer 3 checks every 50 ms that the pointer is still there, so the
//     thumb cools down even when the pointer leaves without another move.
// A left step stops at 0; a right step stops one short of the range (only a
// drag or a track click reaches the range itself), and at 0 on a bar of range 0.
// With range 0 no thumb is drawn and the bar is never hot.
//
// The bar never takes the keyboard focus.
#pragma once

#include "controls/control_constants.h"
#include "controls/skin_scroll_geometry.h"

#include <wx/control.h>
#include <wx/cursor.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <memory>

// The pictures of the bar. Each is stretched to its place; any that is missing
// is left undrawn.
struct SkinScrollBarArt {
    wxImage leftArrow;   // stretched to arrow width x bar height at the left end
    wxImage rightArrow;  // the same at the right end
    wxImage track;       // stretched over the space between the arrows
    wxImage markedThumb; // the thumb with marker colours, recoloured when drawn
    wxImage plainThumb;  // the thumb drawn as it is (when recolouring is off)
    // The same pictures at twice the size, drawn on a display scaled by 2 or
    // more so that the bar stays sharp there; none: the pictures above are
    // stretched instead.
    std::shared_ptr<const SkinScrollBarArt> doubleSize;

    // The program's built-in scroll-bar pictures (with their double-size copies).
    static SkinScrollBarArt FromResources();
    // The same pictures resampled by a factor, for a bar shown smaller than
    // drawn (the bar's height, arrows and thumb follow the pictures). The
    // marked thumb keeps its exact marker colours (nearest pixels); the
    // others are filtered smoothly.
    SkinScrollBarArt Scaled(double factor) const;
};

// The kind of a scroll notification.
enum class SkinScrollCode { LineLeft, LineRight, ThumbTrack };

class CSkinScrollBar;

// A scroll notification. The event object and id are the bar's; GetPosition()
// is the bar's position after the change.
class CSkinScrollEvent : public wxCommandEvent {
public:
    CSkinScrollEvent(wxEventType type = wxEVT_NULL, int id = 0,
                     SkinScrollCode code = SkinScrollCode::ThumbTrack, int position = 0);

    SkinScrollCode GetCode() const { return code_; }
    int GetPosition() const { return position_; }
    CSkinScrollBar* GetBar() const;

    wxEvent* Clone() const override { return new CSkinScrollEvent(*this); }

private:
    SkinScrollCode code_;
    int position_;
};

wxDECLARE_EVENT(MORFELLO_EVT_HSCROLL, CSkinScrollEvent);

class CSkinScrollBar : public wxControl {
public:
    CSkinScrollBar();
    ~CSkinScrollBar() override;

    // Creates the bar at rect (parent client coordinates) of parent, which
    // becomes its notification window. With fit the bar is made as high as the
    // thumb picture. False when the window could not be created.
    bool Create(wxWindow* parent, wxWindowID id, const wxRect& rect, bool fit = true,
                const SkinScrollBarArt& art = SkinScrollBarArt::FromResources());
    // Creates the bar in the place of another child window of the same parent
    // (a placeholder laid out for it), which is hidden.
    bool CreateInPlaceOf(wxWindow* placeholder, wxWindowID id, bool fit = true,
                         const SkinScrollBarArt& art = SkinScrollBarArt::FromResources());

    // --- Range and position (set by the owner; nothing is sent) ---
    void SetRange(int min, int max, bool redraw = true);
    int GetMin() const { return min_; }
    int GetMax() const { return max_; }
    int GetRange() const { return range_; }
    // Stores the position, places the thumb for it and repaints at once.
    // Returns the previous position.
    int SetScrollPosition(int position, bool redraw = true);
    int GetScrollPosition() const { return position_; }

    // --- Look ---
    void SetThumbColours(const wxColour& normal, const wxColour& hot);
    const wxColour& GetThumbColour() const { return thumbColour_; }
    const wxColour& GetHotThumbColour() const { return hotThumbColour_; }
    // On: the marked thumb, recoloured. Off (the initial state): the plain thumb.
    void SetRecolourThumb(bool on);
    bool GetRecolourThumb() const { return recolourThumb_; }

    // --- Behaviour ---
    void SetLineStep(int positions) { lineStep_ = positions; }
    int GetLineStep() const { return lineStep_; }
    // Where notifications go (the parent unless changed); none sends nothing.
    void SetNotifyWindow(wxWindow* window) { notify_ = window; }
    wxWindow* GetNotifyWindow() const { return notify_.get(); }

    // --- State, for owners and tests ---
    SkinScrollGeometry GetGeometry() const;
    int GetThumbX() const { return thumbX_; }
    // Where the thumb was last drawn (all -1 when no thumb was drawn); the
    // hover test uses it.
    wxRect GetThumbRect() const { return thumbRect_; }
    bool IsHot() const { return hot_; }
    bool IsDragging() const { return dragging_; }
    // One arrow step per tick while an arrow is held, after a wait.
    bool IsArrowRepeatRunning() const { return arrowRepeatTimer_.IsRunning(); }
    bool IsArrowDelayRunning() const { return arrowDelayTimer_.IsRunning(); }
    // Notices the pointer leaving the thumb.
    bool IsHoverWatchRunning() const { return hoverWatchTimer_.IsRunning(); }

    // The picture of the bar as it is to be shown now (what painting draws).
    // scale 2: the same at twice the size (a display scaled by 2 or more),
    // from the double-size pictures where the art has them.
    wxImage ComposeBar(int scale = 1) const;

    bool AcceptsFocus() const override { return false; }

private:
    void PlaceThumbFromPosition();
    void SetThumbFromPointer(int pointerX);
    void LeftStep();
    void RightStep();
    void Notify(SkinScrollCode code);
    void SetHot(bool hot);
    void RepaintNow();
    void RememberThumbRect();
    bool OnThumb(const wxPoint& point) const;
    wxRect LeftArrowRect() const;
    wxRect RightArrowRect() const;
    wxImage ThumbPicture(const wxImage& bar, int scale) const;

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnSetCursor(wxSetCursorEvent& event);
    void OnArrowRepeat(wxTimerEvent& event);
    void OnArrowDelay(wxTimerEvent& event);
    void OnHoverWatch(wxTimerEvent& event);

    SkinScrollBarArt art_;
    wxWeakRef<wxWindow> notify_;
    int min_ = 0, max_ = 0, range_ = 0;
    int position_ = 0;
    int thumbX_ = ControlConst::kDefaultThumbWidth;
    int thumbWidth_ = ControlConst::kDefaultThumbWidth;
    int thumbHeight_ = ControlConst::kDefaultThumbHeight;
    int arrowWidth_ = ControlConst::kDefaultArrowWidth;
    int lineStep_ = ControlConst::kDefaultLineStep;
    wxRect thumbRect_{-1, -1, 0, 0};
    wxColour thumbColour_ = ControlConst::DefaultThumbColour();
    wxColour hotThumbColour_ = ControlConst::DefaultHotThumbColour();
    bool recolourThumb_ = false;
    bool hot_ = false;
    bool leftArrowHeld_ = false, rightArrowHeld_ = false;
    bool dragStarted_ = false, dragging_ = false;
    wxCursor handCursor_;
    wxTimer arrowRepeatTimer_, arrowDelayTimer_, hoverWatchTimer_;

    wxDECLARE_EVENT_TABLE();
};

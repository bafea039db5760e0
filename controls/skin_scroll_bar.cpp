/*
 * Builds the bar's picture again on every paint from a SkinScrollBarArt set, recolouring the
 * thumb's marker pixels, and turns mouse presses, moves and releases into position changes that
 * are reported to the notification window. The art is loaded or resampled once, then copied into
 * the bar by Create, which also takes the thumb and arrow sizes from it; SkinScrollGeometry
 * converts between a position and a thumb x. The mouse handlers share the held, drag and hot flags
 * with three timers: the delay timer starts the repeat timer, and the hover timer clears the hot
 * state. thumbRect_ records where the thumb was last painted and drives the hover test, while
 * clicks test thumbX_.
 */
#include "controls/skin_scroll_bar.h"

#include "controls/scaled_art.h"
#include "resources/resource_ids.h"
#include "resources/resource_store.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdint>

// Handlers bound to MORFELLO_EVT_HSCROLL receive a CSkinScrollEvent, so they can read its code and
// position.
wxDEFINE_EVENT(MORFELLO_EVT_HSCROLL, CSkinScrollEvent);

using namespace ControlConst;

namespace {

// A zero-width rectangle contains no point, so the hover test never matches while this is the
// remembered thumb rectangle.
const wxRect kNoThumb(-1, -1, 0, 0);

// Nearest-neighbour stretch, so marker pixels and the artwork stay exact.
// Always a picture of its own: wxImage shares its pixels between copies, and
// the thumb's pixels are recoloured in place.
wxImage Stretched(const wxImage& image, int width, int height)
{
    // An empty target size gives an invalid picture, which the callers leave unpasted. This
    // happens, for example, to the track when the bar is no wider than its two arrows.
    if (!image.IsOk() || width <= 0 || height <= 0)
        return wxImage();
    if (image.GetWidth() == width && image.GetHeight() == height)
        return image.Copy();
    return image.Scale(width, height, wxIMAGE_QUALITY_NEAREST);
}

// pixel points at one RGB triple of wxImage data; alpha is not compared.
bool IsColour(const unsigned char* pixel, const wxColour& colour)
{
    return pixel[0] == colour.Red() && pixel[1] == colour.Green() && pixel[2] == colour.Blue();
}

void SetColour(unsigned char* pixel, const wxColour& colour)
{
    pixel[0] = colour.Red();
    pixel[1] = colour.Green();
    pixel[2] = colour.Blue();
}

} // namespace

// --- Pictures ---

SkinScrollBarArt SkinScrollBarArt::FromResources()
{
    // The single-size pictures are always kept. A picture that fails to load stays invalid and is
    // left undrawn.
    SkinScrollBarArt art;
    art.leftArrow = LoadImageResource(ResourceId::kScrollLeftArrow);
    art.rightArrow = LoadImageResource(ResourceId::kScrollRightArrow);
    art.track = LoadImageResource(ResourceId::kScrollTrack);
    art.markedThumb = LoadImageResource(ResourceId::kScrollThumbMarked);
    art.plainThumb = LoadImageResource(ResourceId::kScrollThumbPlain);
    auto twice = std::make_shared<SkinScrollBarArt>();
    twice->leftArrow = LoadDoubleImageResource(ResourceId::kScrollLeftArrow);
    twice->rightArrow = LoadDoubleImageResource(ResourceId::kScrollRightArrow);
    twice->track = LoadDoubleImageResource(ResourceId::kScrollTrack);
    twice->markedThumb = LoadDoubleImageResource(ResourceId::kScrollThumbMarked);
    twice->plainThumb = LoadDoubleImageResource(ResourceId::kScrollThumbPlain);
    // The double-size set is attached only when all five pictures loaded. A partial set is
    // dropped, and the single-size pictures are then stretched on a scaled display.
    if (twice->leftArrow.IsOk() && twice->rightArrow.IsOk() && twice->track.IsOk() && twice->markedThumb.IsOk() &&
        twice->plainThumb.IsOk())
        art.doubleSize = twice;
    return art;
}

SkinScrollBarArt SkinScrollBarArt::Scaled(double factor) const
{
    // The factor is compared exactly, so only a factor of exactly 1 returns the set unresampled.
    if (factor == 1.0)
        return *this;
    // Each picture at its size times the factor; the double-size copies at
    // exactly twice that, as the bar draws them.
    auto sizeOf = [factor](const wxImage& image) {
        // Each side is at least 1 pixel, so a very small factor still yields a valid picture. A
        // missing picture gets an empty size, and smooth keeps it missing.
        return image.IsOk() ? wxSize(std::max(1, ScaledLength(image.GetWidth(), factor)),
                                     std::max(1, ScaledLength(image.GetHeight(), factor)))
                            : wxSize();
    };
    auto smooth = [](const wxImage& image, const wxSize& size) {
        return image.IsOk() ? image.Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH) : wxImage();
    };
    SkinScrollBarArt art;
    const wxSize left = sizeOf(leftArrow), right = sizeOf(rightArrow), trackSize = sizeOf(track);
    const wxSize marked = sizeOf(markedThumb), plain = sizeOf(plainThumb);
    art.leftArrow = smooth(leftArrow, left);
    art.rightArrow = smooth(rightArrow, right);
    art.track = smooth(track, trackSize);
    // Markers blended with their neighbours would no longer be found: the
    // marked thumb takes the nearest pixels.
    art.markedThumb = Stretched(markedThumb, marked.x, marked.y);
    art.plainThumb = smooth(plainThumb, plain);
    // The double copies are sized from the single-size results, so ComposeBar at scale 2, which
    // stretches to twice the bar's sizes, finds them already at that size and only copies them.
    if (doubleSize) {
        auto twice = std::make_shared<SkinScrollBarArt>();
        twice->leftArrow = smooth(doubleSize->leftArrow, left * 2);
        twice->rightArrow = smooth(doubleSize->rightArrow, right * 2);
        twice->track = smooth(doubleSize->track, trackSize * 2);
        twice->markedThumb = Stretched(doubleSize->markedThumb, marked.x * 2, marked.y * 2);
        twice->plainThumb = smooth(doubleSize->plainThumb, plain * 2);
        art.doubleSize = twice;
    }
    return art;
}

// --- Notification ---

CSkinScrollEvent::CSkinScrollEvent(wxEventType type, int id, SkinScrollCode code, int position)
    : wxCommandEvent(type, id), code_(code), position_(position)
{
}

CSkinScrollBar* CSkinScrollEvent::GetBar() const
{
    // This is null when the event object is not a bar.
    return dynamic_cast<CSkinScrollBar*>(GetEventObject());
}

// --- The bar ---

wxBEGIN_EVENT_TABLE(CSkinScrollBar, wxControl)
    EVT_PAINT(CSkinScrollBar::OnPaint)
    EVT_LEFT_DOWN(CSkinScrollBar::OnLeftDown)
    // Quick repeated clicks on an arrow are steps each, not a double click.
    EVT_LEFT_DCLICK(CSkinScrollBar::OnLeftDown)
    EVT_LEFT_UP(CSkinScrollBar::OnLeftUp)
    EVT_MOTION(CSkinScrollBar::OnMotion)
    EVT_MOUSE_CAPTURE_LOST(CSkinScrollBar::OnCaptureLost)
    EVT_SET_CURSOR(CSkinScrollBar::OnSetCursor)
wxEND_EVENT_TABLE()

CSkinScrollBar::CSkinScrollBar()
{
    // Each timer has no owner and delivers its ticks to itself, so binding on the timer routes
    // them to the bar's handlers.
    arrowRepeatTimer_.Bind(wxEVT_TIMER, &CSkinScrollBar::OnArrowRepeat, this);
    arrowDelayTimer_.Bind(wxEVT_TIMER, &CSkinScrollBar::OnArrowDelay, this);
    hoverWatchTimer_.Bind(wxEVT_TIMER, &CSkinScrollBar::OnHoverWatch, this);
}

CSkinScrollBar::~CSkinScrollBar()
{
    // The timers are stopped so that no tick reaches a bar that is being destroyed.
    arrowRepeatTimer_.Stop();
    arrowDelayTimer_.Stop();
    hoverWatchTimer_.Stop();
}

bool CSkinScrollBar::Create(wxWindow* parent, wxWindowID id, const wxRect& rect, bool fit,
                            const SkinScrollBarArt& art)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT); // every pixel is drawn from the composed picture
    if (!wxControl::Create(parent, id, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE))
        return false;
    // notify_ is a weak reference, so it turns null if that window is destroyed first, and Notify
    // then sends nothing.
    notify_ = parent;
    handCursor_ = wxCursor(wxCURSOR_HAND);
    art_ = art;

    // The thumb size comes from the marked thumb, or from the plain one when the marked thumb is
    // missing. With neither, the default sizes remain.
    const wxImage& thumb = art_.markedThumb.IsOk() ? art_.markedThumb : art_.plainThumb;
    if (thumb.IsOk()) {
        thumbWidth_ = thumb.GetWidth();
        thumbHeight_ = thumb.GetHeight();
    }
    // With fit, only the height changes; the width stays that of rect.
    if (fit)
        SetSize(rect.width, thumbHeight_);
    // Both arrows take the left arrow's width. The right arrow picture is stretched to it.
    if (art_.leftArrow.IsOk())
        arrowWidth_ = art_.leftArrow.GetWidth();
    thumbX_ = GetGeometry().ThumbXFromPosition(position_, range_);
    return true;
}

bool CSkinScrollBar::CreateInPlaceOf(wxWindow* placeholder, wxWindowID id, bool fit,
                                     const SkinScrollBarArt& art)
{
    // The placeholder's rectangle is in its parent's client coordinates, which are the ones Create
    // expects. The placeholder is only hidden, not destroyed.
    if (!placeholder || !placeholder->GetParent())
        return false;
    const wxRect place = placeholder->GetRect();
    placeholder->Hide();
    return Create(placeholder->GetParent(), id, place, fit, art);
}

void CSkinScrollBar::SetRange(int min, int max, bool redraw)
{
    min_ = min;
    max_ = max;
    // The span is computed in 64 bits to avoid overflow. min = INT32_MIN and max = INT32_MAX give
    // 2^32 - 1, which is clamped to INT32_MAX. Reversed bounds are accepted: SetRange(10, 4) gives
    // range 6, with min and max stored as given.
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    range_ = static_cast<int>(std::min<std::int64_t>(span < 0 ? -span : span, INT32_MAX));
    if (redraw)
        Refresh(false);
}

int CSkinScrollBar::SetScrollPosition(int position, bool redraw)
{
    const int old = position_;
    position_ = position;
    PlaceThumbFromPosition();
    if (redraw)
        Refresh(false);
    return old;
}

void CSkinScrollBar::SetThumbColours(const wxColour& normal, const wxColour& hot)
{
    thumbColour_ = normal;
    hotThumbColour_ = hot;
    Refresh(false);
}

void CSkinScrollBar::SetRecolourThumb(bool on)
{
    recolourThumb_ = on;
    Refresh(false);
}

SkinScrollGeometry CSkinScrollBar::GetGeometry() const
{
    return {GetClientSize().x, arrowWidth_, thumbWidth_};
}

// --- Moving ---

void CSkinScrollBar::PlaceThumbFromPosition()
{
    thumbX_ = GetGeometry().ThumbXFromPosition(position_, range_);
    RepaintNow();
}

void CSkinScrollBar::SetThumbFromPointer(int pointerX)
{
    const SkinScrollGeometry geometry = GetGeometry();
    // The thumb's centre goes under the pointer. With the pointer at 100 and a thumb 20 wide,
    // thumbX is 90 before clamping. The position is then derived from the clamped x, so the
    // position follows the thumb rather than the other way round.
    thumbX_ = geometry.ClampThumbX(pointerX - thumbWidth_ / 2);
    position_ = geometry.PositionFromThumbX(thumbX_, range_);
}

void CSkinScrollBar::LeftStep()
{
    // Example: position 3 with step 5 gives 0. The notification goes out before the thumb is
    // moved, so the handler already sees the new position.
    position_ = std::max(position_ - lineStep_, 0);
    Notify(SkinScrollCode::LineLeft);
    PlaceThumbFromPosition();
}

void CSkinScrollBar::RightStep()
{
    // One short of the end: only a drag or a track click reaches the range
    // itself. A bar of range 0 stays at 0 rather than going to -1, outside
    // its own positions.
    if (position_ + lineStep_ < range_)
        position_ += lineStep_;
    else
        position_ = std::max(range_ - 1, 0);
    Notify(SkinScrollCode::LineRight);
    PlaceThumbFromPosition();
}

void CSkinScrollBar::Notify(SkinScrollCode code)
{
    wxWindow* target = notify_.get();
    if (!target || target->IsBeingDeleted())
        return;
    CSkinScrollEvent event(MORFELLO_EVT_HSCROLL, GetId(), code, position_);
    event.SetEventObject(this);
    // The event is processed synchronously, so the owner's handler has run by the time the step or
    // drag code continues.
    target->GetEventHandler()->ProcessEvent(event);
}

void CSkinScrollBar::SetHot(bool hot)
{
    // Returning early avoids resetting the cursor and repainting when the state is unchanged.
    if (hot == hot_)
        return;
    hot_ = hot;
    SetCursor(hot_ && handCursor_.IsOk() ? handCursor_ : wxCursor(wxCURSOR_ARROW));
    Refresh(false);
}

// --- Geometry of the parts ---

bool CSkinScrollBar::OnThumb(const wxPoint& point) const
{
    return wxRect(thumbX_, 0, thumbWidth_, GetClientSize().y).Contains(point);
}

wxRect CSkinScrollBar::LeftArrowRect() const
{
    return wxRect(0, 0, arrowWidth_, GetClientSize().y);
}

wxRect CSkinScrollBar::RightArrowRect() const
{
    const wxSize client = GetClientSize();
    return wxRect(client.x - arrowWidth_, 0, arrowWidth_, client.y);
}

// --- Painting ---

void CSkinScrollBar::RememberThumbRect()
{
    // With range 0 no thumb is painted, so the hover rectangle is set to match nothing.
    thumbRect_ = range_ != 0 ? wxRect(thumbX_, 0, thumbWidth_, GetClientSize().y) : kNoThumb;
}

void CSkinScrollBar::RepaintNow()
{
    // The thumb counts as drawn from now on, also while the bar is hidden.
    RememberThumbRect();
    Refresh(false);
    // Update paints at once instead of at idle time, so the thumb keeps up with a drag or an arrow
    // repeat.
    Update();
}

wxImage CSkinScrollBar::ThumbPicture(const wxImage& bar, int scale) const
{
    const wxSize client = GetClientSize() * scale;
    const SkinScrollBarArt& art = scale > 1 && art_.doubleSize ? *art_.doubleSize : art_;
    const int arrowWidth = arrowWidth_ * scale;
    // The thumb is stretched to the full bar height. The plain thumb is returned without
    // recolouring.
    wxImage thumb = Stretched(recolourThumb_ ? art.markedThumb : art.plainThumb, thumbWidth_ * scale, client.y);
    if (!thumb.IsOk() || !recolourThumb_)
        return thumb;

    // Markers take the body colour and, at the rounded ends, the track colour
    // of the same row, so the ends blend into whatever track is drawn.
    const wxColour body = hot_ ? hotThumbColour_ : thumbColour_;
    // Track colours are sampled from the already composed bar, at its first and last track
    // columns. With a 200-pixel bar and 16-pixel arrows these are columns 16 and 183. The min and
    // max keep both columns inside the image when the arrows overlap.
    const int trackLeftX = std::min(arrowWidth, client.x - 1);
    const int trackRightX = std::max(client.x - arrowWidth - 1, 0);
    unsigned char* pixel = thumb.GetData();
    for (int y = 0; y < thumb.GetHeight(); ++y) {
        // The bar and the thumb are both client.y high, so row y exists in both.
        const wxColour trackLeft(bar.GetRed(trackLeftX, y), bar.GetGreen(trackLeftX, y), bar.GetBlue(trackLeftX, y));
        const wxColour trackRight(bar.GetRed(trackRightX, y), bar.GetGreen(trackRightX, y),
                                  bar.GetBlue(trackRightX, y));
        // The data is stored row by row as RGB triples, so pixel advances 3 bytes per column and
        // keeps step with x and y.
        for (int x = 0; x < thumb.GetWidth(); ++x, pixel += 3) {
            if (IsColour(pixel, ThumbBodyMarker()))
                SetColour(pixel, body);
            else if (IsColour(pixel, ThumbLeftTrackMarker()))
                SetColour(pixel, trackLeft);
            else if (IsColour(pixel, ThumbRightTrackMarker()))
                SetColour(pixel, trackRight);
        }
    }
    return thumb;
}

wxImage CSkinScrollBar::ComposeBar(int scale) const
{
    // A scale below 1 is drawn as 1.
    scale = std::max(scale, 1);
    const wxSize client = GetClientSize() * scale;
    if (client.x <= 0 || client.y <= 0)
        return wxImage();
    const SkinScrollBarArt& art = scale > 1 && art_.doubleSize ? *art_.doubleSize : art_;
    const int arrowWidth = arrowWidth_ * scale;
    wxImage bar(client.x, client.y, true); // black where nothing is drawn
    // When the arrows fill the bar, this width is zero or negative, and the track is simply not
    // pasted.
    const int trackWidth = client.x - 2 * arrowWidth;

    const wxImage left = Stretched(art.leftArrow, arrowWidth, client.y);
    if (left.IsOk())
        bar.Paste(left, 0, 0);
    const wxImage track = Stretched(art.track, trackWidth, client.y);
    if (track.IsOk())
        bar.Paste(track, arrowWidth, 0);
    const wxImage right = Stretched(art.rightArrow, arrowWidth, client.y);
    if (right.IsOk())
        bar.Paste(right, client.x - arrowWidth, 0);

    // The thumb is pasted last, over the track. It is skipped with range 0, as in
    // RememberThumbRect.
    if (range_ != 0) {
        const wxImage thumb = ThumbPicture(bar, scale);
        if (thumb.IsOk())
            bar.Paste(thumb, thumbX_ * scale, 0);
    }
    return bar;
}

void CSkinScrollBar::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // The rectangle is recorded here so that the hover test matches what this paint draws.
    RememberThumbRect();
    // Drawn with every real pixel of a scaled display.
    const int scale = GetContentScaleFactor() >= 2.0 ? 2 : 1;
    const wxImage bar = ComposeBar(scale);
    if (bar.IsOk())
        dc.DrawBitmap(wxBitmap(bar, -1, scale), 0, 0);
}

// --- Mouse ---

void CSkinScrollBar::OnLeftDown(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    // The mouse is captured, so the release and later moves arrive even outside the bar; the check
    // keeps it from being captured twice.
    if (!HasCapture())
        CaptureMouse();
    // The thumb is tested first, so a thumb lying over an arrow takes the press as a drag.
    if (OnThumb(point)) {
        dragStarted_ = true;
    } else if (RightArrowRect().Contains(point)) {
        rightArrowHeld_ = true;
        arrowDelayTimer_.StartOnce(kArrowDelayMs);
    } else if (LeftArrowRect().Contains(point)) {
        leftArrowHeld_ = true;
        arrowDelayTimer_.StartOnce(kArrowDelayMs);
    } else {
        SetThumbFromPointer(point.x);
        RepaintNow();
        Notify(SkinScrollCode::ThumbTrack);
    }
}

void CSkinScrollBar::OnLeftUp(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    // This snaps the thumb from where a drag left it to the place its position maps to.
    PlaceThumbFromPosition(); // the thumb snaps to the place of its position
    arrowRepeatTimer_.Stop();
    if (HasCapture())
        ReleaseMouse();

    // Only the release point decides the step, so any release over an arrow steps once.
    if (LeftArrowRect().Contains(point)) {
        LeftStep();
    } else if (RightArrowRect().Contains(point)) {
        RightStep();
    } else if (OnThumb(point)) {
        SetHot(true);
        hoverWatchTimer_.Start(kHoverWatchMs);
    }
    // The delay timer may still be pending; once these flags are cleared, OnArrowDelay starts no
    // repeat.
    leftArrowHeld_ = rightArrowHeld_ = false;
    dragStarted_ = dragging_ = false;
}

void CSkinScrollBar::OnMotion(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    const bool wasHot = hot_;
    // The hover test uses where the thumb was last painted, before this move drags it.
    const bool hot = thumbRect_.Contains(point);
    // A press on the thumb becomes a drag only at the first move, so a press and release without
    // moving never reports dragging.
    if (dragStarted_)
        dragging_ = true;
    if (dragging_) {
        SetThumbFromPointer(point.x);
        Notify(SkinScrollCode::ThumbTrack);
        RepaintNow();
    }
    if (hot != wasHot) {
        SetHot(hot);
        // The watch starts on every hot change. OnHoverWatch stops it as soon as the pointer is
        // off the thumb.
        hoverWatchTimer_.Start(kHoverWatchMs);
    }
}

void CSkinScrollBar::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window took the mouse: whatever was held is let go.
    arrowRepeatTimer_.Stop();
    arrowDelayTimer_.Stop();
    leftArrowHeld_ = rightArrowHeld_ = false;
    dragStarted_ = dragging_ = false;
    // The thumb snaps back to the place of the current position.
    PlaceThumbFromPosition();
}

void CSkinScrollBar::OnSetCursor(wxSetCursorEvent& event)
{
    // The cursor follows the hot state, just as SetHot sets it.
    event.SetCursor(hot_ && handCursor_.IsOk() ? handCursor_ : wxCursor(wxCURSOR_ARROW));
}

// --- Timers ---

void CSkinScrollBar::OnArrowDelay(wxTimerEvent&)
{
    arrowDelayTimer_.Stop();
    // When the arrow was released before the delay ran out, both flags are clear and no repeat
    // starts.
    if (leftArrowHeld_ || rightArrowHeld_)
        arrowRepeatTimer_.Start(kArrowRepeatMs);
}

void CSkinScrollBar::OnArrowRepeat(wxTimerEvent&)
{
    if (leftArrowHeld_)
        LeftStep();
    if (rightArrowHeld_)
        RightStep();
}

void CSkinScrollBar::OnHoverWatch(wxTimerEvent&)
{
    // The screen pointer is read directly, so the check works even when no mouse event reaches the
    // bar.
    const wxPoint pointer = ScreenToClient(wxGetMousePosition());
    if (thumbRect_.Contains(pointer))
        return;
    hoverWatchTimer_.Stop();
    SetHot(false);
}

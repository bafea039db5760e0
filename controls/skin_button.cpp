#include "controls/skin_button.h"

#include "controls/keyed_bitmap.h"
#include "controls/scaled_art.h"
#include "resources/resource_store.h"

#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(CSkinButton, wxControl)
    EVT_PAINT(CSkinButton::OnPaint)
    EVT_LEFT_DOWN(CSkinButton::OnLeftDown)
    // A fast second click arrives as a double click: it presses the button all the same.
    EVT_LEFT_DCLICK(CSkinButton::OnLeftDown)
    EVT_LEFT_UP(CSkinButton::OnLeftUp)
    EVT_MOTION(CSkinButton::OnMotion)
    EVT_LEAVE_WINDOW(CSkinButton::OnLeave)
    EVT_MOUSE_CAPTURE_LOST(CSkinButton::OnCaptureLost)
    EVT_KEY_DOWN(CSkinButton::OnKeyDown)
    EVT_KEY_UP(CSkinButton::OnKeyUp)
    EVT_KILL_FOCUS(CSkinButton::OnKillFocus)
wxEND_EVENT_TABLE()

CSkinButton::CSkinButton(wxWindow* parent, wxWindowID id, const wxPoint& pos)
{
    Create(parent, id, pos);
}

bool CSkinButton::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos)
{
    // We paint every pixel ourselves (background first), so no erase is needed.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    return wxControl::Create(parent, id, pos, wxSize(0, 0), wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
}

bool CSkinButton::SetBitmaps(int normalId, int hoverId, int pressedId, const wxColour& keyColour)
{
    // The double-size artwork on a display scaled by 2 or more.
    const double scale = GetContentScaleFactor();
    const int ids[] = {normalId, hoverId < 0 ? normalId : hoverId, pressedId < 0 ? normalId : pressedId};
    wxBitmap looks[3];
    if (artScale_ == 1.0) {
        for (int i = 0; i < 3; ++i)
            looks[i] = LoadBitmapForScale(ids[i], scale);
    } else {
        // Every look at the normal picture's size, so the button keeps one size.
        const wxImage normal = LoadImageResource(normalId);
        const wxSize size(ScaledLength(normal.GetWidth(), artScale_), ScaledLength(normal.GetHeight(), artScale_));
        for (int i = 0; i < 3; ++i)
            looks[i] = ArtBitmapAtSize(ids[i], size, scale);
    }
    return SetBitmaps(looks[0], looks[1], looks[2], keyColour);
}

bool CSkinButton::SetBitmaps(const wxBitmap& normal, const wxBitmap& hover, const wxBitmap& pressed,
                             const wxColour& keyColour)
{
    normal_ = normal;
    hover_ = hover;
    pressedBitmap_ = pressed;
    keyColour_ = keyColour;
    look_ = Look::Normal;

    const wxSize size = ArtSize();
    SetMinSize(size);
    SetSize(wxDefaultCoord, wxDefaultCoord, size.x, size.y, wxSIZE_USE_EXISTING);
    Refresh();
    return normal_.IsOk() && hover_.IsOk() && pressedBitmap_.IsOk();
}

const wxBitmap& CSkinButton::GetLookBitmap(Look look) const
{
    switch (look) {
    case Look::Normal: return normal_;
    case Look::Hover: return hover_;
    case Look::Pressed: return pressedBitmap_;
    case Look::None: break;
    }
    return wxNullBitmap;
}

bool CSkinButton::Enable(bool enable)
{
    const bool hadFocus = !enable && HasFocus();
    if (!wxControl::Enable(enable))
        return false; // no change of state, nothing to show
    if (enable) {
        pressed_ = false;
        enabled_ = true;
        SetLook(Look::Normal);
    } else {
        enabled_ = false;
        SetLook(Look::Pressed);
        // A greyed button loses the focus to nowhere, and the window's next
        // key would only go to bringing it back (a click on the button greys
        // it at once: the arrow typed next did nothing). The parent takes it.
        if (hadFocus && GetParent())
            GetParent()->SetFocus();
    }
    return true;
}

void CSkinButton::DrawItem(wxDC& dc) const
{
    const wxBitmap& bitmap = GetLookBitmap(look_);
    if (!bitmap.IsOk())
        return;
    const wxSize size = ArtSize();
    DrawKeyedBitmap(dc, 0, 0, size.x, size.y, bitmap, 0, 0, keyColour_);
}

wxColour CSkinButton::GetShownBackgroundColour() const
{
    if (UseBgCol() || !GetParent())
        return GetBackgroundColour();
    return GetParent()->GetBackgroundColour();
}

wxSize CSkinButton::DoGetBestSize() const { return ArtSize(); }

wxSize CSkinButton::ArtSize() const
{
    // Logical pixels: double-size artwork measures as the plain one.
    if (!normal_.IsOk())
        return wxSize(0, 0);
    return wxSize(wxRound(normal_.GetLogicalWidth()), wxRound(normal_.GetLogicalHeight()));
}

void CSkinButton::SetLook(Look look)
{
    if (look == look_)
        return;
    look_ = look;
    Refresh();
}

void CSkinButton::SendClick()
{
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    HandleWindowEvent(click);
}

void CSkinButton::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetShownBackgroundColour()));
    dc.Clear();
    DrawItem(dc);
}

void CSkinButton::OnLeftDown(wxMouseEvent&)
{
    if (!enabled_)
        return; // swallowed: a disabled button neither changes nor clicks
    pressed_ = true;
    SetLook(Look::Pressed);
    if (AcceptsFocus())
        SetFocus();
    if (!HasCapture())
        CaptureMouse();
}

void CSkinButton::OnLeftUp(wxMouseEvent& event)
{
    const bool wentDownHere = pressed_;
    if (HasCapture())
        ReleaseMouse();
    pressed_ = false;
    SetLook(Look::Hover);
    if (wentDownHere && GetClientRect().Contains(event.GetPosition()))
        SendClick();
}

void CSkinButton::OnMotion(wxMouseEvent&)
{
    SetLook(pressed_ ? Look::Pressed : Look::Hover);
}

void CSkinButton::OnLeave(wxMouseEvent&)
{
    if (pressed_)
        return;
    SetLook(enabled_ ? Look::Normal : Look::Pressed);
}

void CSkinButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window took the mouse in the middle of a press: the press is over
    // without a click, as if the pointer had left.
    pressed_ = false;
    SetLook(enabled_ ? Look::Normal : Look::Pressed);
}

void CSkinButton::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_SPACE) {
        event.Skip();
        return;
    }
    spaceDown_ = true;
}

void CSkinButton::OnKeyUp(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_SPACE) {
        event.Skip();
        return;
    }
    // Only a Space that went down here clicks: a press taken by an accelerator
    // must not turn its release into a second command.
    if (spaceDown_) {
        spaceDown_ = false;
        SendClick();
    }
}

void CSkinButton::OnKillFocus(wxFocusEvent& event)
{
    spaceDown_ = false;
    event.Skip();
}

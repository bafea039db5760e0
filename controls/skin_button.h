// CSkinButton: a push button drawn entirely from three pictures.
//
// Looks:
//   normal  - at rest;
//   hover   - the mouse is over it (and after a release on it);
//   pressed - the left button went down on it, and also while it is disabled.
// The look changes only with the mouse and with Enable(), never with the
// focus or the keyboard:
//
//   event              condition                 new look   other effects
//   left button down   enabled                   pressed    pressed = true, mouse captured, focus taken
//   left button down   disabled                  unchanged  the event is swallowed
//   left button up     always                    hover      pressed = false; a click if it went
//                                                           down here and came up inside
//   mouse move         not pressed               hover
//   mouse move         pressed                   pressed
//   mouse leave        pressed                   unchanged
//   mouse leave        not pressed, enabled      normal
//   mouse leave        not pressed, disabled     pressed
//   Enable(true)       was disabled              normal     pressed = false
//   Enable(false)      was enabled               pressed
//
// A button released after the pointer has left it keeps the hover look until
// the next mouse movement over it or the next leave.
//
// Clicks reach the parent as ordinary button commands: a wxEVT_BUTTON command
// event with the button's id, propagating upwards like a wxButton's.
//
// Pixels of the key colour (black unless told otherwise) are not painted: the
// button first fills itself with its background colour - the parent's
// background colour unless one was set on the button - and then draws the
// picture over it with DrawKeyedBitmap. So the cut-out shapes stand on the
// colour of the window behind them; put the button on a plain background.
//
// The button is as large as its normal picture (SetBitmaps resizes it, keeping
// its position). On a form shown smaller than drawn, SetArtScale first makes
// the built-in pictures that much smaller (resampled once, when they are set).
//
// Keyboard: a focused button is clicked by Space - down and up both on the
// button - without any change of look. Window accelerators are looked up
// before the focused window sees a key, so when a window's accelerator table
// maps Space to a command (the main window's Space = take a picture), the
// accelerator gets the key press and the button never sees it: the following
// key release alone does not click, so one Space gives exactly one command
// whichever window has the focus. Other keys get wx's usual handling (Tab
// moves the focus on).
#pragma once

#include "controls/control_constants.h"

#include <wx/bitmap.h>
#include <wx/control.h>

class CSkinButton : public wxControl {
public:
    enum class Look { None, Normal, Hover, Pressed };

    CSkinButton() = default;
    CSkinButton(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition);

    // The factor the built-in pictures are shown at (1: as drawn); takes
    // effect with the next SetBitmaps by ids.
    void SetArtScale(double factor) { artScale_ = factor; }
    double GetArtScale() const { return artScale_; }

    // Takes the three pictures from the program's built-in bitmaps. A hover or
    // pressed id below 0 stands for the normal picture. True when every picture
    // loaded; a picture that is missing paints nothing in its look.
    bool SetBitmaps(int normalId, int hoverId, int pressedId,
                    const wxColour& keyColour = ControlConst::DefaultKeyColour());
    // The same with pictures at hand. True when all three are valid.
    // Makes the normal look current and sizes the button to the normal picture
    // (0 x 0 without one).
    bool SetBitmaps(const wxBitmap& normal, const wxBitmap& hover, const wxBitmap& pressed,
                    const wxColour& keyColour = ControlConst::DefaultKeyColour());

    // Look::None until SetBitmaps.
    Look GetLook() const { return look_; }
    // The left button went down on the button and has not come up.
    bool IsPressed() const { return pressed_; }
    const wxBitmap& GetLookBitmap(Look look) const;
    const wxColour& GetKeyColour() const { return keyColour_; }

    // Switches between the normal and the pressed look as in the table above.
    bool Enable(bool enable = true) override;

    // Draws the current look at 0, 0 of dc with its key colour left out;
    // nothing before SetBitmaps. (Painting fills the background first.)
    void DrawItem(wxDC& dc) const;

    // The colour the cut-out parts show.
    wxColour GetShownBackgroundColour() const;

protected:
    wxSize DoGetBestSize() const override;
    // The artwork's size in logical pixels (the button's size).
    wxSize ArtSize() const;

private:
    void SetLook(Look look);
    void SendClick();

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    wxBitmap normal_, hover_, pressedBitmap_;
    Look look_ = Look::None;
    bool pressed_ = false;
    bool enabled_ = true;
    bool spaceDown_ = false; // Space went down while the button had the focus
    wxColour keyColour_ = ControlConst::DefaultKeyColour();
    double artScale_ = 1.0;

    wxDECLARE_EVENT_TABLE();
};

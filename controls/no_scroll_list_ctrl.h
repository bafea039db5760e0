// CNoScrollListCtrl: an icon list whose items sit at exact pixel places and
// which never shows scroll bars of its own; it is scrolled from outside (by a
// bitmap scroll bar through its owner) with ScrollList.
//
// Items: a picture from the list's pictures (an image list or any other
// IListPictures, not owned) with an optional label centred under it. Positions are view coordinates: the top-left corner
// of the item's picture, before scrolling. A new item sits at 0, 0 until it is
// placed with SetItemPosition.
//
// Selection: at most one item, always shown (with or without the focus) as a
// border around the item (ControlConst::kSelectionBorderWidth pixels, in the
// selection colour) instead of a highlight over the picture. A click on an
// item selects it; a click beside the items leaves the selection as it is.
//
// Notifications to the owner, as command events with the list's id that
// propagate to the parent:
//   MORFELLO_EVT_LIST_CLICK    left button released after a press in the list;
//   MORFELLO_EVT_LIST_DCLICK   left double click;
//   MORFELLO_EVT_LIST_KEY_DOWN a key pressed while the list has the focus;
//   MORFELLO_EVT_LIST_SCROLLED the list scrolled itself (the mouse wheel), so
//                              that the owner's scroll bar can follow.
// The list itself does nothing else with keys (window accelerators, such as
// the main window's arrow keys, come first anyway).
//
// Mouse wheel: each notch of the wheel, or of a horizontal wheel or touchpad
// scroll, moves the list sideways by one column of items (the distance
// between neighbouring item columns): down or right towards the last items,
// up or left back towards the first. A touchpad's small steps add up to notches.
//
// Colours: SetBackgroundColour (the list), SetTextColour and
// SetTextBackgroundColour (labels), SetSelectionColour (the border).
//
// Shown smaller: SetViewScale draws the whole list (pictures, labels and
// their font, the selection border) by one factor. Item positions, picture
// sizes, scrolling and the view rectangle stay in the list's own units (view
// units); only GetItemRect and HitTest speak of the window's client pixels,
// where the items are seen and clicked. At 1 the two are the same.
//
// Redrawing during a batch of changes: Freeze() / Thaw() (or
// wxWindowUpdateLocker) hold back every repaint until the batch is done.
#pragma once

#include "controls/list_pictures.h"

#include <wx/control.h>

#include <memory>
#include <vector>

class wxDC;
class wxImageList;

// A click, double click or key notification of the list.
class CListNotifyEvent : public wxCommandEvent {
public:
    CListNotifyEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}

    // Where the mouse acted, in the list's client coordinates (clicks).
    wxPoint GetPoint() const { return point_; }
    void SetPoint(const wxPoint& point) { point_ = point; }
    // The item under that point, or wxNOT_FOUND (clicks).
    int GetItem() const { return item_; }
    void SetItem(int item) { item_ = item; }
    // The key's wx key code (key notifications).
    int GetKeyCode() const { return keyCode_; }
    void SetKeyCode(int keyCode) { keyCode_ = keyCode; }

    wxEvent* Clone() const override { return new CListNotifyEvent(*this); }

private:
    wxPoint point_;
    int item_ = wxNOT_FOUND;
    int keyCode_ = 0;
};

wxDECLARE_EVENT(MORFELLO_EVT_LIST_CLICK, CListNotifyEvent);
wxDECLARE_EVENT(MORFELLO_EVT_LIST_DCLICK, CListNotifyEvent);
wxDECLARE_EVENT(MORFELLO_EVT_LIST_KEY_DOWN, CListNotifyEvent);
wxDECLARE_EVENT(MORFELLO_EVT_LIST_SCROLLED, CListNotifyEvent);

class CNoScrollListCtrl : public wxControl {
public:
    CNoScrollListCtrl() = default;
    CNoScrollListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    // --- Pictures ---
    // The pictures of the items (all of the list's size); not owned, they
    // must outlive the list or be replaced first. After changing pictures in
    // them, call RefreshItem or Refresh.
    void SetImageList(wxImageList* images);
    // The image list set, if the pictures come from one.
    wxImageList* GetImageList() const { return images_; }
    void SetPictures(const IListPictures* pictures);

    // --- Items ---
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    // Inserts before index (at the end when index is out of range) and returns
    // the new item's index.
    int InsertItem(int index, const wxString& label, int image);
    // Removes the item; the selection stays on its item (none when that was
    // the one removed). False for an unknown item.
    bool DeleteItem(int item);
    bool SetItemPosition(int item, const wxPoint& position);
    wxPoint GetItemPosition(int item) const;
    bool SetItemImage(int item, int image);
    int GetItemImage(int item) const;
    bool SetItemText(int item, const wxString& label);
    wxString GetItemText(int item) const;
    void RefreshItem(int item);

    // --- Selection ---
    // Selects item (wxNOT_FOUND selects nothing). False for an unknown item.
    bool SelectItem(int item);
    int GetSelection() const { return selection_; }

    // --- Colours ---
    void SetTextColour(const wxColour& colour);
    wxColour GetTextColour() const;
    void SetTextBackgroundColour(const wxColour& colour);
    wxColour GetTextBackgroundColour() const;
    void SetSelectionColour(const wxColour& colour);
    wxColour GetSelectionColour() const;

    // --- Scale ---
    // The factor the list is shown at (1: as its units).
    void SetViewScale(double scale);
    double GetViewScale() const { return viewScale_; }
    // The client area in view units: what the list shows of its items.
    wxSize GetViewSize() const;

    // --- Geometry (which moves as the list scrolls) ---
    // The item's picture and label together, in client pixels. False for an
    // unknown item.
    bool GetItemRect(int item, wxRect& rect) const;
    // The bounding rectangle of all items, in view units; empty without items.
    wxRect GetViewRect() const;
    // The item at a client point (pixels), or wxNOT_FOUND.
    int HitTest(const wxPoint& point) const;

    // --- Scrolling ---
    // Moves the view by dx, dy pixels (positive: towards the right and the
    // bottom of the items), stopping at the ends: the view never goes left of
    // or above both the origin and the first items, nor further right or down
    // than to show the last items at the client's edge. True when it moved.
    bool ScrollList(int dx, int dy);
    // The view coordinates shown at the client's top-left corner.
    wxPoint GetScrollOffset() const { return offset_; }
    // Scrolls as little as needed to bring the item into sight; an item that
    // is partly visible already counts as visible. False for an unknown item.
    bool EnsureVisible(int item);
    // With whole columns on, the list stands only where its columns are
    // whole (the columns the list's width holds, the room left over shared
    // on both sides): scrolled anywhere, it shows the nearest such place, and
    // a neighbour's sliver is never seen. Scrolling by small steps adds up all
    // the same. Off (the default), it stands at any pixel.
    void SetWholeColumns(bool whole);
    // How far one wheel notch moves the list: the least distance between two
    // item columns (item x positions); the picture width with a single column.
    int ColumnStep() const;

    // Draws the list as it is shown now (background, items, labels, selection
    // border) onto dc, at the client's coordinates. Painting uses this.
    void DrawList(wxDC& dc) const;

private:
    struct Item {
        wxString label;
        int image = -1;
        wxPoint position;
    };

    bool IsItem(int item) const { return item >= 0 && item < GetItemCount(); }
    // The item's rectangle scrolled, in view units.
    bool ItemRectInView(int item, wxRect& rect) const;
    // A rectangle in view units as the window's client pixels (edges rounded outwards).
    wxRect ToClient(const wxRect& rect) const;
    wxSize ImageSize() const;
    wxRect PictureRect(const Item& item) const;     // view coordinates
    wxRect LabelRect(const Item& item) const;       // view coordinates; empty without label
    wxRect ItemViewRect(const Item& item) const;    // picture and label
    wxRect ContentRect() const;                     // all items, view coordinates
    wxRect SelectionRect(const wxRect& itemRect) const;
    // The place nearest x (of low .. high) where the columns are whole.
    int AlignToColumns(int x, int low, int high) const;
    void SendNotify(wxEventType type, const wxPoint& point);

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMouseWheel(wxMouseEvent& event);

    std::vector<Item> items_;
    wxImageList* images_ = nullptr;
    std::unique_ptr<CImageListPictures> imageListPictures_; // for images_
    const IListPictures* pictures_ = nullptr;
    int selection_ = wxNOT_FOUND;
    wxPoint offset_;
    int wantedX_ = 0;            // where scrolling asked the view to be, before whole columns
    bool wholeColumns_ = false;
    double viewScale_ = 1.0;
    wxColour textColour_;
    wxColour textBackground_;
    wxColour selectionColour_;
    bool clickArmed_ = false; // a left press in the list waits for its release
    wxPoint clickPoint_;
    int wheelRotation_[2] = {0, 0}; // rotation not yet a whole notch, per wheel axis

    wxDECLARE_EVENT_TABLE();
};

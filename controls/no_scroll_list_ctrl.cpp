/*
 * Implements the list control. Items live in a vector with positions in view units, are drawn in
 * index order and are hit-tested from the last back, so later items lie on top. An item's geometry
 * comes from its position and the picture size through PictureRect, LabelRect and ItemViewRect.
 * Subtracting offset_ scrolls it, and ToClient or the DC's user scale turns view units into client
 * pixels. All scrolling goes through ScrollList, which clamps against ContentRect and, with whole
 * columns, snaps x through AlignToColumns, while wantedX_ keeps the unsnapped request. Clicks,
 * double clicks, keys and wheel scrolls reach the owner as CListNotifyEvent notifications.
 */
#include "controls/no_scroll_list_ctrl.h"

#include "controls/control_constants.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/math.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

wxDEFINE_EVENT(MORFELLO_EVT_LIST_CLICK, CListNotifyEvent);
wxDEFINE_EVENT(MORFELLO_EVT_LIST_DCLICK, CListNotifyEvent);
wxDEFINE_EVENT(MORFELLO_EVT_LIST_KEY_DOWN, CListNotifyEvent);
wxDEFINE_EVENT(MORFELLO_EVT_LIST_SCROLLED, CListNotifyEvent);

using namespace ControlConst;

wxBEGIN_EVENT_TABLE(CNoScrollListCtrl, wxControl)
    EVT_PAINT(CNoScrollListCtrl::OnPaint)
    EVT_LEFT_DOWN(CNoScrollListCtrl::OnLeftDown)
    EVT_LEFT_UP(CNoScrollListCtrl::OnLeftUp)
    EVT_LEFT_DCLICK(CNoScrollListCtrl::OnLeftDClick)
    EVT_KEY_DOWN(CNoScrollListCtrl::OnKeyDown)
    EVT_MOUSEWHEEL(CNoScrollListCtrl::OnMouseWheel)
wxEND_EVENT_TABLE()

CNoScrollListCtrl::CNoScrollListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    Create(parent, id, pos, size);
}

bool CNoScrollListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    // This is set before wxControl::Create, because the paint background style must be chosen
    // before the native window exists.
    SetBackgroundStyle(wxBG_STYLE_PAINT); // painting fills the background itself
    if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
        return false;
    // The colours start from the system text and highlight colours and the control's own
    // background; the setters replace them later.
    textColour_ = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    textBackground_ = GetBackgroundColour();
    selectionColour_ = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    return true;
}

// --- Pictures and items ---

void CNoScrollListCtrl::SetImageList(wxImageList* images)
{
    // A new adapter is made for each image list, and none for nullptr. pictures_ points into it,
    // so the adapter and pictures_ change together.
    imageListPictures_ = images ? std::make_unique<CImageListPictures>(*images) : nullptr;
    images_ = images;
    pictures_ = imageListPictures_.get();
    Refresh();
}

void CNoScrollListCtrl::SetPictures(const IListPictures* pictures)
{
    // Drops the owned adapter and the image list, so GetImageList reports none while the pictures
    // come from an outside source that is not owned here.
    imageListPictures_.reset();
    images_ = nullptr;
    pictures_ = pictures;
    Refresh();
}

int CNoScrollListCtrl::InsertItem(int index, const wxString& label, int image)
{
    // Any index outside 0 .. count, negative ones included, appends the item.
    if (index < 0 || index > GetItemCount())
        index = GetItemCount();
    Item item;
    item.label = label;
    item.image = image;
    items_.insert(items_.begin() + index, item);
    // For example, with selection 2, inserting at 1 moves the selection to 3, while inserting at 3
    // leaves it at 2.
    if (selection_ != wxNOT_FOUND && selection_ >= index)
        ++selection_; // the selection stays on the same item
    Refresh();
    return index;
}

bool CNoScrollListCtrl::DeleteItem(int item)
{
    if (!IsItem(item))
        return false;
    items_.erase(items_.begin() + item);
    // Deleting the selected item clears the selection, and deleting one before it shifts it down:
    // selection 4, delete 1 gives 3.
    if (selection_ == item)
        selection_ = wxNOT_FOUND;
    else if (selection_ > item)
        --selection_;
    Refresh();
    return true;
}

bool CNoScrollListCtrl::SetItemPosition(int item, const wxPoint& position)
{
    if (!IsItem(item))
        return false;
    // The position is the picture's top-left corner in view units. The whole window is refreshed
    // because both the old and the new place need redrawing.
    items_[item].position = position;
    Refresh();
    return true;
}

wxPoint CNoScrollListCtrl::GetItemPosition(int item) const
{
    // An unknown item gives 0,0, the same as a new item that has not been placed yet.
    return IsItem(item) ? items_[item].position : wxPoint();
}

bool CNoScrollListCtrl::SetItemImage(int item, int image)
{
    if (!IsItem(item))
        return false;
    items_[item].image = image;
    // Only this item's area is repainted, since the picture size is shared and the item does not
    // move.
    RefreshItem(item);
    return true;
}

int CNoScrollListCtrl::GetItemImage(int item) const
{
    // An unknown item gives -1, the same value as an item without a picture, which DrawList draws
    // with no picture.
    return IsItem(item) ? items_[item].image : -1;
}

bool CNoScrollListCtrl::SetItemText(int item, const wxString& label)
{
    if (!IsItem(item))
        return false;
    RefreshItem(item); // the old label's place
    items_[item].label = label;
    // This second refresh covers the new label's area, which differs from the old one when there
    // are no pictures and the label width follows its text.
    RefreshItem(item);
    return true;
}

wxString CNoScrollListCtrl::GetItemText(int item) const
{
    return IsItem(item) ? items_[item].label : wxString();
}

void CNoScrollListCtrl::RefreshItem(int item)
{
    // Invalidates the item's rectangle, grown by the selection border and turned into client
    // pixels, without erasing. Unknown items, wxNOT_FOUND included, do nothing.
    wxRect rect;
    if (ItemRectInView(item, rect))
        RefreshRect(ToClient(SelectionRect(rect)), false);
}

// --- Selection ---

bool CNoScrollListCtrl::SelectItem(int item)
{
    // wxNOT_FOUND is accepted as no selection, but any other out-of-range index is refused without
    // a change.
    if (item != wxNOT_FOUND && !IsItem(item))
        return false;
    if (item == selection_)
        return true;
    // Repaints the old and the new selection so the border moves; either may be wxNOT_FOUND, which
    // RefreshItem ignores.
    RefreshItem(selection_);
    selection_ = item;
    RefreshItem(selection_);
    return true;
}

// --- Colours ---

void CNoScrollListCtrl::SetTextColour(const wxColour& colour)
{
    textColour_ = colour;
    Refresh();
}

wxColour CNoScrollListCtrl::GetTextColour() const
{
    return textColour_;
}

void CNoScrollListCtrl::SetTextBackgroundColour(const wxColour& colour)
{
    textBackground_ = colour;
    Refresh();
}

wxColour CNoScrollListCtrl::GetTextBackgroundColour() const
{
    return textBackground_;
}

void CNoScrollListCtrl::SetSelectionColour(const wxColour& colour)
{
    selectionColour_ = colour;
    // Only the selection border uses this colour, so only the selected item is repainted.
    RefreshItem(selection_);
}

wxColour CNoScrollListCtrl::GetSelectionColour() const
{
    return selectionColour_;
}

// --- Geometry ---

wxSize CNoScrollListCtrl::ImageSize() const
{
    // Without pictures the size is 0,0: pictures then take no room, and labels take their text's
    // width.
    return pictures_ ? pictures_->PictureSize() : wxSize(0, 0);
}

wxRect CNoScrollListCtrl::PictureRect(const Item& item) const
{
    return wxRect(item.position, ImageSize());
}

wxRect CNoScrollListCtrl::LabelRect(const Item& item) const
{
    if (item.label.empty())
        return wxRect();
    const wxRect picture = PictureRect(item);
    // The label is as wide as the picture (cut short with an ellipsis when the
    // text is longer); without pictures, as wide as its text.
    const int width = picture.width > 0 ? picture.width : GetTextExtent(item.label).x;
    // The label sits kLabelGap pixels below the picture and is one line of the font high. A 64x48
    // picture at 10,20 gives a label top of 20+47+1+kLabelGap = 68+kLabelGap.
    return wxRect(picture.x, picture.GetBottom() + 1 + kLabelGap, width, GetCharHeight());
}

wxRect CNoScrollListCtrl::ItemViewRect(const Item& item) const
{
    const wxRect picture = PictureRect(item);
    const wxRect label = LabelRect(item);
    return label.IsEmpty() ? picture : picture.Union(label);
}

wxRect CNoScrollListCtrl::ContentRect() const
{
    // Starts empty and takes the union of every item's rectangle. With no items it stays empty,
    // and ScrollList then pins the offset to 0,0.
    wxRect content;
    for (const Item& item : items_) {
        const wxRect rect = ItemViewRect(item);
        content = content.IsEmpty() ? rect : content.Union(rect);
    }
    return content;
}

wxRect CNoScrollListCtrl::SelectionRect(const wxRect& itemRect) const
{
    // Used both to paint the border and to invalidate, so repaints cover it. With a border width
    // of 2, a 64x48 rectangle at 10,10 becomes 68x52 at 8,8.
    return wxRect(itemRect).Inflate(kSelectionBorderWidth);
}

// --- Scale ---

void CNoScrollListCtrl::SetViewScale(double scale)
{
    // Factors of zero or below are ignored. A new factor changes GetViewSize, so ScrollList(0, 0)
    // clamps and snaps the offset again for the new visible area.
    if (scale <= 0.0 || scale == viewScale_)
        return;
    viewScale_ = scale;
    ScrollList(0, 0);
    Refresh();
}

wxSize CNoScrollListCtrl::GetViewSize() const
{
    const wxSize client = GetClientSize();
    if (viewScale_ == 1.0)
        return client;
    // A 400x300 client at a factor of 0.5 shows 800x600 view units.
    return wxSize(wxRound(client.x / viewScale_), wxRound(client.y / viewScale_));
}

wxRect CNoScrollListCtrl::ToClient(const wxRect& rect) const
{
    if (viewScale_ == 1.0)
        return rect;
    // Left and top round down and right and bottom round up, so the result covers every pixel the
    // item touches. x 3 and width 10 at 0.5 span 1.5 .. 6.5, which gives x 1 and width 6.
    const int left = static_cast<int>(std::floor(rect.x * viewScale_));
    const int top = static_cast<int>(std::floor(rect.y * viewScale_));
    const int right = static_cast<int>(std::ceil((rect.x + rect.width) * viewScale_));
    const int bottom = static_cast<int>(std::ceil((rect.y + rect.height) * viewScale_));
    return wxRect(left, top, right - left, bottom - top);
}

bool CNoScrollListCtrl::ItemRectInView(int item, wxRect& rect) const
{
    // Only the scroll offset is applied, so the result is still unscaled view units measured from
    // the client's top-left corner.
    if (!IsItem(item))
        return false;
    rect = ItemViewRect(items_[item]);
    rect.Offset(-offset_);
    return true;
}

bool CNoScrollListCtrl::GetItemRect(int item, wxRect& rect) const
{
    if (!ItemRectInView(item, rect))
        return false;
    rect = ToClient(rect);
    return true;
}

wxRect CNoScrollListCtrl::GetViewRect() const
{
    wxRect rect = ContentRect();
    if (!rect.IsEmpty())
        rect.Offset(-offset_);
    return rect;
}

int CNoScrollListCtrl::HitTest(const wxPoint& point) const
{
    // Undoes ToClient: client pixels are divided by the factor and rounded down, so 101 at 0.5
    // becomes 202; adding offset_ then gives item positions.
    const wxPoint scaled = viewScale_ == 1.0 ? point
                                             : wxPoint(static_cast<int>(std::floor(point.x / viewScale_)),
                                                       static_cast<int>(std::floor(point.y / viewScale_)));
    const wxPoint inView = scaled + offset_;
    // The last item is drawn last, so it is the one on top.
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (ItemViewRect(items_[i]).Contains(inView))
            return i;
    return wxNOT_FOUND;
}

// --- Scrolling ---

bool CNoScrollListCtrl::ScrollList(int dx, int dy)
{
    const wxRect content = ContentRect();
    const wxSize client = GetViewSize();
    // The low end is 0, or the content's start if that lies further left. The high end shows the
    // content's end at the visible edge but never goes below low. For content 0 .. 1000 and 300
    // visible, a wanted 900 becomes 700.
    auto limit = [](int wanted, int contentStart, int contentEnd, int visible) {
        const int low = std::min(0, contentStart);
        const int high = std::max(low, contentEnd - visible);
        return std::clamp(wanted, low, high);
    };
    const int contentRight = content.x + content.width;
    // wantedX_ holds the clamped request before snapping, so repeated small steps add up instead
    // of each being snapped back.
    wantedX_ = limit(wantedX_ + dx, content.x, contentRight, client.x);
    // These are the same bounds as in limit, needed again for AlignToColumns.
    const int low = std::min(0, content.x);
    const int high = std::max(low, contentRight - client.x);
    const wxPoint moved(wholeColumns_ ? AlignToColumns(wantedX_, low, high) : wantedX_,
                        limit(offset_.y + dy, content.y, content.y + content.height, client.y));
    // When clamping or snapping leaves the view where it was, nothing is repainted and false is
    // returned; the wheel handler then sends no notification.
    if (moved == offset_)
        return false;
    offset_ = moved;
    Refresh();
    return true;
}

void CNoScrollListCtrl::SetWholeColumns(bool whole)
{
    wholeColumns_ = whole;
    // Applies the wanted position again, so turning whole columns on snaps the view at once, and
    // turning them off returns it to wantedX_.
    ScrollList(0, 0);
}

int CNoScrollListCtrl::AlignToColumns(int x, int low, int high) const
{
    const int step = ColumnStep();
    const int width = ImageSize().x;
    const int visible = GetViewSize().x;
    // Without items, a picture width or a visible width there is nothing to align to, and x comes
    // back unchanged.
    if (items_.empty() || step <= 0 || width <= 0 || visible <= 0)
        return x;
    // The leftmost item's x anchors the grid of places.
    int first = items_.front().position.x;
    for (const Item& item : items_)
        first = std::min(first, item.position.x);
    // As many whole columns as the list is wide, with the room left over
    // shared out on both sides: the places where they stand are one column
    // step apart.
    const int gap = std::max(0, step - width);
    // With step 80 and width 64 the gap is 16. A view 300 wide holds (300+16)/80 = 3 columns, and
    // the margin is (316-240)/2 = 38.
    const int whole = std::max(1, (visible + gap) / step);
    const int margin = std::max(0, visible + gap - whole * step) / 2;
    const int origin = first - margin;
    // Rounds towards minus infinity, unlike C++ division, so positions left of origin snap
    // correctly: floorDiv(-1, 80) is -1.
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    // The first and last places, which may reach past the items by the margin.
    const int lowest = -floorDiv(-(low - margin - origin), step);
    const int highest = floorDiv(high + margin - origin, step);
    // When no place fits the range, x is only clamped and not snapped.
    if (highest < lowest)
        return std::clamp(x, low, high);
    // Adding half a step before rounding down picks the nearest place. With origin 0 and step 80,
    // x 119 picks place 80 and x 120 picks place 160.
    const int nearest = std::clamp(floorDiv(x - origin + step / 2, step), lowest, highest);
    return origin + nearest * step;
}

int CNoScrollListCtrl::ColumnStep() const
{
    // The step is the smallest positive difference between sorted x positions, so items sharing a
    // column are ignored: x 0, 0, 90, 180, 200 gives 20.
    std::vector<int> columns;
    for (const Item& item : items_)
        columns.push_back(item.position.x);
    std::sort(columns.begin(), columns.end());
    int step = 0;
    for (size_t i = 1; i < columns.size(); ++i) {
        const int gap = columns[i] - columns[i - 1];
        if (gap > 0 && (step == 0 || gap < step))
            step = gap;
    }
    // With all items in one column, or none, the step is the picture width, at least 1.
    return step > 0 ? step : std::max(1, ImageSize().x);
}

bool CNoScrollListCtrl::EnsureVisible(int item)
{
    wxRect rect;
    if (!ItemRectInView(item, rect))
        return false;
    const wxSize client = GetViewSize();
    if (rect.Intersects(wxRect(client)))
        return true;
    int dx = 0, dy = 0;
    // Brings the item's near edge to the client's edge. An item at view x 900 .. 963 with a client
    // 300 wide gives dx 664, so it ends at 236 .. 299.
    if (rect.GetRight() < 0)
        dx = rect.x;
    else if (rect.x >= client.x)
        dx = rect.GetRight() + 1 - client.x;
    if (rect.GetBottom() < 0)
        dy = rect.y;
    else if (rect.y >= client.y)
        dy = rect.GetBottom() + 1 - client.y;
    // From where the list stands now, not from where a bar last wanted it.
    wantedX_ = offset_.x;
    ScrollList(dx, dy);
    return true;
}

// --- Painting ---

void CNoScrollListCtrl::OnPaint(wxPaintEvent&)
{
    // All drawing goes through DrawList, so the same picture can also be drawn on other DCs.
    wxPaintDC dc(this);
    DrawList(dc);
}

void CNoScrollListCtrl::DrawList(wxDC& dc) const
{
    // The whole DC is cleared to the background first, because the paint background style erases
    // nothing beforehand.
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    // Shown smaller, everything is drawn in view units through the DC's
    // scale, pictures resampled smoothly.
    double oldScaleX = 1.0, oldScaleY = 1.0;
    // The caller's user scale is multiplied rather than replaced, and it is restored at the end.
    dc.GetUserScale(&oldScaleX, &oldScaleY);
    if (viewScale_ != 1.0) {
        dc.SetUserScale(oldScaleX * viewScale_, oldScaleY * viewScale_);
        if (wxGraphicsContext* context = dc.GetGraphicsContext())
            context->SetInterpolationQuality(wxINTERPOLATION_BEST);
    }

    // The visible area is in view units, matching the DC's scaled drawing.
    const wxRect client(GetViewSize());
    for (int i = 0; i < GetItemCount(); ++i) {
        const Item& item = items_[i];
        wxRect picture = PictureRect(item);
        picture.Offset(-offset_);
        wxRect label = LabelRect(item);
        label.Offset(-offset_);
        // Skips items whose rectangle, grown by the border, lies wholly outside the view.
        if (!SelectionRect(picture.Union(label)).Intersects(client))
            continue;
        // A picture index outside the pictures' range, -1 included, draws no picture, but the
        // label is still drawn.
        if (pictures_ && item.image >= 0 && item.image < pictures_->PictureCount())
            pictures_->DrawPicture(item.image, dc, picture.x, picture.y);
        if (!label.IsEmpty()) {
            // Fills the label's whole rectangle with the text background before the text is drawn.
            dc.SetBrush(wxBrush(textBackground_));
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.DrawRectangle(label);
            dc.SetTextForeground(textColour_);
            // Text that is too wide is cut at its end with an ellipsis, then centred: in a label
            // 64 wide, text 40 wide starts 12 pixels in.
            const wxString shown = wxControl::Ellipsize(item.label, dc, wxELLIPSIZE_END, label.width);
            const int textWidth = dc.GetTextExtent(shown).x;
            dc.DrawText(shown, label.x + (label.width - textWidth) / 2, label.y);
        }
    }

    wxRect selected;
    // Drawn after all items, so the border lies over any neighbours; with no selection nothing is
    // drawn.
    if (ItemRectInView(selection_, selected)) {
        // The border lies around the item, so the picture stays whole.
        const wxRect border = SelectionRect(selected);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(selectionColour_, 1));
        // Nested one-pixel rectangles, each one pixel further in, make a border
        // kSelectionBorderWidth pixels thick.
        for (int ring = 0; ring < kSelectionBorderWidth; ++ring)
            dc.DrawRectangle(wxRect(border).Deflate(ring));
    }
    dc.SetUserScale(oldScaleX, oldScaleY);
}

// --- Mouse and keys ---

void CNoScrollListCtrl::SendNotify(wxEventType type, const wxPoint& point)
{
    // The item is hit-tested at the given client point, which for a click is the press point.
    // HandleWindowEvent gives the event to the list's own handlers first, and as a command event
    // it then goes on to the parent.
    CListNotifyEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetPoint(point);
    event.SetItem(HitTest(point));
    HandleWindowEvent(event);
}

void CNoScrollListCtrl::OnMouseWheel(wxMouseEvent& event)
{
    const bool horizontal = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
    // A wheel delta of 0 counts as 120 per notch.
    const int notch = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    const int rotation = event.GetWheelRotation();
    int& collected = wheelRotation_[horizontal ? 1 : 0];
    if ((collected > 0 && rotation < 0) || (collected < 0 && rotation > 0))
        collected = 0; // turned back: start counting afresh
    collected += rotation;
    // Division drops the part short of a notch, which is kept for later: three steps of 50 with a
    // notch of 120 make one notch, with 30 left over.
    const int notches = collected / notch;
    if (notches == 0)
        return;
    collected -= notches * notch;
    // A vertical wheel turned up (positive) goes back towards the first
    // items; a horizontal one to the right (positive) on towards the last.
    const int columns = horizontal ? notches : -notches;
    // Moves by whole column steps; when the list is already at an end and does not move, no
    // notification is sent.
    if (!ScrollList(columns * ColumnStep(), 0))
        return;
    // Update paints the scrolled list at once, before the owner is notified.
    Update();
    SendNotify(MORFELLO_EVT_LIST_SCROLLED, event.GetPosition());
}

void CNoScrollListCtrl::OnLeftDown(wxMouseEvent& event)
{
    // Takes the focus so key notifications follow; a press beside the items keeps the selection as
    // it is.
    SetFocus();
    const int hit = HitTest(event.GetPosition());
    if (hit != wxNOT_FOUND)
        SelectItem(hit);
    clickArmed_ = true;
    clickPoint_ = event.GetPosition();
}

void CNoScrollListCtrl::OnLeftUp(wxMouseEvent&)
{
    // Only a release that follows a press in this list counts; a double click disarms it.
    if (!clickArmed_)
        return;
    clickArmed_ = false;
    // The click is reported at the press point, not where the button was released.
    SendNotify(MORFELLO_EVT_LIST_CLICK, clickPoint_);
}

void CNoScrollListCtrl::OnLeftDClick(wxMouseEvent& event)
{
    SetFocus();
    const int hit = HitTest(event.GetPosition());
    if (hit != wxNOT_FOUND)
        SelectItem(hit);
    clickArmed_ = false; // the double click is its own notification
    SendNotify(MORFELLO_EVT_LIST_DCLICK, event.GetPosition());
}

void CNoScrollListCtrl::OnKeyDown(wxKeyEvent& event)
{
    CListNotifyEvent notify(MORFELLO_EVT_LIST_KEY_DOWN, GetId());
    notify.SetEventObject(this);
    // If no handler processes the notification, the key event is skipped so that default
    // processing goes on.
    notify.SetKeyCode(event.GetKeyCode());
    if (!HandleWindowEvent(notify))
        event.Skip();
}

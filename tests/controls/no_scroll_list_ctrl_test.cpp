// CNoScrollListCtrl: items at exact places, hit testing, scrolling within the
// ends, bringing items into sight, selection by click, notifications,
// labels, drawing, and redraw held back while frozen.
#include "control_test_helpers.h"
#include "controls/control_constants.h"
#include "controls/no_scroll_list_ctrl.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kListId = 1016;
constexpr int kItems = 16;
const wxColour kListBackground(255, 225, 0);
const wxColour kSelection(200, 0, 200);

wxColour ImageColour(int i) { return wxColour(i * 15, 100, 200 - i * 10); }

// A list laid out like the effect list: sixteen 80 x 94 pictures in one row,
// 88 pixels apart from x = 8, at y = 1, in a 608 x 100 window.
class EffectRowTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < kItems; ++i)
            images.Add(wxBitmap(SolidImage(80, 94, ImageColour(i))));
        list = new CNoScrollListCtrl(frame.get(), kListId, wxPoint(0, 0), wxSize(608, 100));
        list->SetImageList(&images);
        list->SetBackgroundColour(kListBackground);
        list->SetTextBackgroundColour(kListBackground);
        list->SetSelectionColour(kSelection);
        for (int i = 0; i < kItems; ++i) {
            ASSERT_EQ(list->InsertItem(list->GetItemCount(), "", i), i);
            ASSERT_TRUE(list->SetItemPosition(i, wxPoint(88 * i + 8, 1)));
        }
        PumpEvents(30);
    }
    void TearDown() override { list->Destroy(); }

    wxImage Drawn() const
    {
        wxBitmap target(608, 100, 24);
        {
            wxMemoryDC dc(target);
            list->DrawList(dc);
        }
        return target.ConvertToImage();
    }

    ShownFrame frame{wxSize(700, 200)};
    wxImageList images{80, 94, false, 0};
    CNoScrollListCtrl* list = nullptr;
    EventCounter<CListNotifyEvent> clicks{frame.get(), MORFELLO_EVT_LIST_CLICK};
    EventCounter<CListNotifyEvent> doubleClicks{frame.get(), MORFELLO_EVT_LIST_DCLICK};
};

TEST_F(EffectRowTest, ItemsSitExactlyWhereTheyArePut)
{
    EXPECT_EQ(list->GetItemCount(), kItems);
    for (int i = 0; i < kItems; ++i) {
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(i, rect));
        EXPECT_EQ(rect, wxRect(88 * i + 8, 1, 80, 94)) << i;
        EXPECT_EQ(list->GetItemPosition(i), wxPoint(88 * i + 8, 1));
        EXPECT_EQ(list->GetItemImage(i), i);
    }
    // All items together: from 8 to 1408, so 800 pixels lie beyond the 608 shown.
    const wxRect all = list->GetViewRect();
    EXPECT_EQ(all.x, 8);
    EXPECT_EQ(all.x + all.width, 1408);
    EXPECT_EQ(list->GetClientSize(), list->GetSize()) << "no scroll bars, no border";

    wxRect none;
    EXPECT_FALSE(list->GetItemRect(kItems, none));
    EXPECT_FALSE(list->SetItemPosition(-1, wxPoint()));
}

TEST_F(EffectRowTest, HitTesting)
{
    struct Case {
        int scroll;
        wxPoint point;
        int item;
    };
    const Case cases[] = {
        {0, {8, 1}, 0},      {0, {87, 94}, 0},   {0, {88, 50}, wxNOT_FOUND}, // the gap between items
        {0, {95, 50}, wxNOT_FOUND}, {0, {96, 50}, 1}, {0, {7, 50}, wxNOT_FOUND},
        {0, {50, 0}, wxNOT_FOUND},  // above the pictures
        {0, {50, 95}, wxNOT_FOUND}, // below them
        {0, {600, 50}, 6},
        {400, {10, 50}, 4},  // 410 in the view: item 4 spans 360 .. 439
        {800, {600, 50}, 15},
        {800, {-500, 50}, 3}, // points outside the window still hit in view coordinates
    };
    for (const Case& c : cases) {
        list->ScrollList(c.scroll - list->GetScrollOffset().x, 0);
        ASSERT_EQ(list->GetScrollOffset().x, c.scroll);
        EXPECT_EQ(list->HitTest(c.point), c.item) << "at " << c.point.x << ", " << c.point.y << " scrolled "
                                                  << c.scroll;
    }
}

TEST_F(EffectRowTest, ScrollingStopsAtTheEnds)
{
    struct Step {
        int dx, dy;
        bool moved;
        int offset;
    };
    const Step steps[] = {
        {400, 0, true, 400},   {400, 0, true, 800},   {400, 0, false, 800}, // the last item at the right edge
        {-300, 0, true, 500},  {-1000, 0, true, 0},   {-400, 0, false, 0},  // never left of the origin
        {0, 50, false, 0},     // the row fits in height: no vertical scrolling
        {1, 0, true, 1},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(list->ScrollList(s.dx, s.dy), s.moved) << s.dx;
        EXPECT_EQ(list->GetScrollOffset(), wxPoint(s.offset, 0)) << s.dx;
    }
    list->ScrollList(-1, 0);
    list->ScrollList(800, 0);
    wxRect last;
    list->GetItemRect(15, last);
    EXPECT_EQ(last.x + last.width, 608);
    EXPECT_EQ(list->GetViewRect().x, 8 - 800);
}

// Shown at half its size, the list keeps its own units (places, scrolling,
// the view) while the window shows and hits everything at half.
TEST_F(EffectRowTest, ShownSmallerItsPicturesPlacesAndHitsScaleTogether)
{
    list->SetSize(304, 50);
    list->SetViewScale(0.5);
    EXPECT_EQ(list->GetViewSize(), wxSize(608, 100));
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(1, rect));
    EXPECT_EQ(rect, wxRect(48, 0, 40, 48)) << "item 1 spans 96 .. 175 x 1 .. 94 in the list's units";
    struct Case {
        wxPoint point; // client pixels
        int item;
    };
    const Case cases[] = {{{48, 25}, 1}, {{87, 47}, 1}, {{45, 25}, wxNOT_FOUND}, {{300, 25}, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(list->HitTest(c.point), c.item) << c.point.x << ", " << c.point.y;
    // Scrolling stops where it stops unscaled: the last item at the edge.
    list->ScrollList(5000, 0);
    EXPECT_EQ(list->GetScrollOffset().x, 800);
    list->ScrollList(-5000, 0);

    wxBitmap target(304, 50, 24);
    {
        wxMemoryDC dc(target);
        list->DrawList(dc);
    }
    const wxImage shown = target.ConvertToImage();
    EXPECT_EQ(PixelOf(shown, 66, 25), ImageColour(1)) << "inside item 1, drawn at half";
    EXPECT_EQ(PixelOf(shown, 90, 25), kListBackground) << "the gap after item 1";
    EXPECT_EQ(PixelOf(shown, 200, 25), ImageColour(4)) << "item 4 at 180 .. 219";
}

TEST_F(EffectRowTest, EnsureVisibleScrollsOnlyAsFarAsNeeded)
{
    struct Case {
        const char* name;
        int from, item, offset;
    };
    const Case cases[] = {
        {"fully visible", 0, 2, 0},
        {"partly visible is enough", 0, 6, 0}, // 536 .. 616 of 608
        {"just off the right edge", 0, 7, 96}, // 624 .. 704: its right edge to 608
        {"far right", 0, 15, 800},
        {"off the left edge", 800, 8, 712},
        {"the first item", 800, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->ScrollList(c.from - list->GetScrollOffset().x, 0);
        EXPECT_TRUE(list->EnsureVisible(c.item));
        EXPECT_EQ(list->GetScrollOffset().x, c.offset);
    }
    EXPECT_FALSE(list->EnsureVisible(kItems));
}

TEST_F(EffectRowTest, ClickSelectsTheItemAndNotifiesTheOwner)
{
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
    SendMouse(list, wxEVT_LEFT_DOWN, wxPoint(282, 50));
    EXPECT_EQ(list->GetSelection(), 3);
    EXPECT_EQ(clicks.count, 0) << "the click is told on release";
    SendMouse(list, wxEVT_LEFT_UP, wxPoint(282, 50));
    ASSERT_EQ(clicks.count, 1);
    EXPECT_EQ(clicks.last().GetItem(), 3);
    EXPECT_EQ(clicks.last().GetPoint(), wxPoint(282, 50));
    EXPECT_EQ(clicks.last().GetId(), kListId);

    // Beside the items: the selection stays, the owner hears of a click on nothing.
    SendMouse(list, wxEVT_LEFT_DOWN, wxPoint(92, 50));
    SendMouse(list, wxEVT_LEFT_UP, wxPoint(92, 50));
    EXPECT_EQ(list->GetSelection(), 3);
    ASSERT_EQ(clicks.count, 2);
    EXPECT_EQ(clicks.last().GetItem(), wxNOT_FOUND);

    // Scrolled: the click point is the window's, the item the one shown there.
    list->ScrollList(400, 0);
    SendMouse(list, wxEVT_LEFT_DOWN, wxPoint(10, 50));
    SendMouse(list, wxEVT_LEFT_UP, wxPoint(10, 50));
    EXPECT_EQ(list->GetSelection(), 4);
    EXPECT_EQ(clicks.last().GetItem(), 4);

    // A release without a press in the list is no click.
    SendMouse(list, wxEVT_LEFT_UP, wxPoint(10, 50));
    EXPECT_EQ(clicks.count, 3);
}

TEST_F(EffectRowTest, DoubleClickIsItsOwnNotification)
{
    SendMouse(list, wxEVT_LEFT_DOWN, wxPoint(450, 50));
    SendMouse(list, wxEVT_LEFT_UP, wxPoint(450, 50));
    SendMouse(list, wxEVT_LEFT_DCLICK, wxPoint(450, 50));
    SendMouse(list, wxEVT_LEFT_UP, wxPoint(450, 50));
    EXPECT_EQ(clicks.count, 1);
    ASSERT_EQ(doubleClicks.count, 1);
    EXPECT_EQ(doubleClicks.last().GetItem(), 5);
    EXPECT_EQ(doubleClicks.last().GetPoint(), wxPoint(450, 50));
    EXPECT_EQ(list->GetSelection(), 5);
}

TEST_F(EffectRowTest, KeysGoToTheOwner)
{
    EventCounter<CListNotifyEvent> keys(frame.get(), MORFELLO_EVT_LIST_KEY_DOWN);
    SendKey(list, wxEVT_KEY_DOWN, WXK_DOWN);
    SendKey(list, wxEVT_KEY_DOWN, 'A');
    ASSERT_EQ(keys.count, 2);
    EXPECT_EQ(keys.events[0].GetKeyCode(), WXK_DOWN);
    EXPECT_EQ(keys.events[1].GetKeyCode(), 'A');
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND) << "keys do not move the selection";
    EXPECT_EQ(list->GetScrollOffset(), wxPoint(0, 0));
}

TEST_F(EffectRowTest, SelectionFollowsItsItem)
{
    EXPECT_TRUE(list->SelectItem(4));
    EXPECT_FALSE(list->SelectItem(kItems));
    EXPECT_EQ(list->GetSelection(), 4);
    list->InsertItem(2, "", 0); // before the selection
    EXPECT_EQ(list->GetSelection(), 5);
    list->InsertItem(9, "", 0); // after it
    EXPECT_EQ(list->GetSelection(), 5);
    EXPECT_EQ(list->InsertItem(1000, "", 0), kItems + 2) << "out of range: at the end";
    EXPECT_TRUE(list->SelectItem(wxNOT_FOUND));
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
}

TEST_F(EffectRowTest, DrawsPicturesInPlaceWithABorderAroundTheSelection)
{
    list->SelectItem(1);
    wxImage shown = Drawn();
    EXPECT_EQ(PixelOf(shown, 8, 1), ImageColour(0));
    EXPECT_EQ(PixelOf(shown, 87, 94), ImageColour(0));
    EXPECT_EQ(PixelOf(shown, 96, 1), ImageColour(1)) << "the border leaves the picture whole";
    EXPECT_EQ(PixelOf(shown, 4, 50), kListBackground);
    EXPECT_EQ(PixelOf(shown, 50, 97), kListBackground);
    // The border: two pixels around item 1 (96 .. 175 x 1 .. 94).
    const int width = ControlConst::kSelectionBorderWidth;
    for (int d = 1; d <= width; ++d) {
        EXPECT_EQ(PixelOf(shown, 96 - d, 50), kSelection) << d;
        EXPECT_EQ(PixelOf(shown, 175 + d, 50), kSelection) << d;
        EXPECT_EQ(PixelOf(shown, 130, 94 + d), kSelection) << d;
    }
    EXPECT_EQ(PixelOf(shown, 96 - width - 1, 50), kListBackground);
    EXPECT_EQ(PixelOf(shown, 7, 50), kListBackground) << "no border around unselected items";

    // Scrolled by 400: item 5 is drawn at 440 - 400.
    list->ScrollList(400, 0);
    shown = Drawn();
    EXPECT_EQ(PixelOf(shown, 48, 1), ImageColour(5));
    EXPECT_EQ(PixelOf(shown, 47, 50), kListBackground);

    // A picture replaced in the image list shows at the next drawing.
    images.Replace(5, wxBitmap(SolidImage(80, 94, *wxWHITE)));
    list->RefreshItem(5);
    EXPECT_EQ(PixelOf(Drawn(), 48, 1), *wxWHITE);
}

TEST_F(EffectRowTest, RedrawIsHeldBackWhileFrozen)
{
    int paints = 0;
    list->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    list->Refresh();
    PumpEvents(150);
    ASSERT_GT(paints, 0) << "the window paints at all";

    paints = 0;
    list->Freeze();
    for (int i = 0; i < kItems; ++i)
        list->SetItemPosition(i, wxPoint(88 * i + 8, 2));
    list->SelectItem(3);
    list->ScrollList(100, 0);
    PumpEvents(150);
    EXPECT_EQ(paints, 0);
    list->Thaw();
    PumpEvents(150);
    EXPECT_GT(paints, 0);
}

// The saved-picture strip's layout: 128 x 96 thumbnails with file names under
// them, in columns of three.
TEST(PictureStripList, LabelsBelongToTheirItems)
{
    ShownFrame frame(wxSize(300, 500));
    wxImageList thumbnails(128, 96, false, 0);
    const wxColour stripColour(255, 161, 45);
    for (int i = 0; i < 5; ++i)
        thumbnails.Add(wxBitmap(SolidImage(128, 96, ImageColour(i))));
    CNoScrollListCtrl* list = new CNoScrollListCtrl(frame.get(), 1011, wxPoint(2, 10), wxSize(146, 446));
    list->SetImageList(&thumbnails);
    list->SetBackgroundColour(stripColour);
    list->SetTextBackgroundColour(stripColour);
    list->SetTextColour(*wxBLACK);
    for (int n = 0; n < 5; ++n) {
        list->InsertItem(n, wxString::Format("%u.jpg", 1700000000u + n), n);
        list->SetItemPosition(n, wxPoint(134 * (n / 3) + 6, 126 * (n % 3) + 30));
    }
    EXPECT_EQ(list->GetItemText(4), "1700000004.jpg");
    const int labelHeight = list->GetCharHeight();
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(1, rect));
    EXPECT_EQ(rect, wxRect(6, 156, 128, 96 + ControlConst::kLabelGap + labelHeight));
    EXPECT_EQ(list->HitTest(wxPoint(70, 156 + 96 + ControlConst::kLabelGap + 1)), 1) << "on the label";
    EXPECT_EQ(list->HitTest(wxPoint(70, 20)), wxNOT_FOUND);

    // Columns of three, growing to the right: 4 and 5 in the second column.
    const wxRect all = list->GetViewRect();
    EXPECT_EQ(all.x, 6);
    EXPECT_EQ(all.x + all.width, 134 + 6 + 128);
    EXPECT_TRUE(list->ScrollList(400, 0));
    EXPECT_EQ(list->GetScrollOffset().x, 134 + 6 + 128 - 146);

    // The label's strip is drawn in the text background colour under the picture.
    list->ScrollList(-400, 0);
    wxBitmap target(146, 446, 24);
    {
        wxMemoryDC dc(target);
        list->DrawList(dc);
    }
    const wxImage shown = target.ConvertToImage();
    EXPECT_EQ(PixelOf(shown, 6, 30), ImageColour(0));
    EXPECT_EQ(PixelOf(shown, 133, 125), ImageColour(0));
    bool textDrawn = false;
    for (int y = 30 + 96 + ControlConst::kLabelGap; y < 30 + 96 + ControlConst::kLabelGap + labelHeight; ++y)
        for (int x = 6; x < 134; ++x)
            textDrawn = textDrawn || PixelOf(shown, x, y) != stripColour;
    EXPECT_TRUE(textDrawn) << "the file name shows under its picture";
    list->Destroy();
}

// The real wheel (XTest button presses 4 to 7, as a mouse wheel and a
// touchpad's sideways scroll send them): runs alone (see "RealInput" in
// tests/CMakeLists.txt).
using EffectRowRealInputTest = EffectRowTest;

// Turns the wheel under the pointer: X buttons 4 up, 5 down, 6 left, 7 right.
void TurnWheel(int button, int notches)
{
    const std::string command =
        "xdotool click --repeat " + std::to_string(notches) + " --delay 40 " + std::to_string(button);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    PumpEvents(150);
}

TEST_F(EffectRowRealInputTest, WheelScrollsOneColumnPerNotchAndTellsTheOwner)
{
    EventCounter<CListNotifyEvent> scrolled(frame.get(), MORFELLO_EVT_LIST_SCROLLED);
    wxUIActionSimulator sim;
    sim.MouseMove(list->ClientToScreen(wxPoint(300, 50)));
    PumpEvents(150);
    EXPECT_EQ(list->ColumnStep(), 88);
    struct Turn {
        const char* what;
        int button, notches, offset;
    };
    const Turn turns[] = {
        {"down three notches: three columns on", 5, 3, 3 * 88},
        {"up one: one back", 4, 1, 2 * 88},
        {"right one (sideways scroll): one on", 7, 1, 3 * 88},
        {"left two: two back", 6, 2, 88},
        {"up past the start: stops at the first item", 4, 3, 0},
        {"down past the end: stops with the last item at the edge", 5, 12, 800},
    };
    int notifications = 0;
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.what);
        TurnWheel(t.button, t.notches);
        EXPECT_EQ(list->GetScrollOffset(), wxPoint(t.offset, 0));
        notifications = scrolled.count;
        ASSERT_FALSE(scrolled.events.empty());
        EXPECT_EQ(scrolled.last().GetId(), kListId);
    }
    // At the end, a further notch moves nothing and tells nobody.
    TurnWheel(5, 1);
    EXPECT_EQ(list->GetScrollOffset(), wxPoint(800, 0));
    EXPECT_EQ(scrolled.count, notifications);
}

} // namespace

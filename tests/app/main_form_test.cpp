// The main form: layout, the effect list with its previews, choosing effects
// by click and by arrow key, and the scroll rule of its bitmap scroll bars.
#include "main_window_fixture.h"

#include "app/app_constants.h"
#include "app/list_scroll_rule.h"
#include "app/main_form_layout.h"
#include "app/main_form_view.h"
#include "controls/no_scroll_list_ctrl.h"
#include "controls/skin_button.h"
#include "controls/skin_scroll_bar.h"
#include "pictures/saved_picture_strip.h"
#include "render/meshes/effect_catalogue.h"
#include "resources/resource_store.h"

#include <gtest/gtest.h>
#include <wx/imaglist.h>
#include <wx/statbmp.h>
#include <wx/uiaction.h>

#include <cstring>
#include <string>

using namespace AppConst;

namespace {

// ---------------------------------------------------------------- the rule

struct ScrollCase {
    int position, min, max, last;
    int distance;
};

TEST(ListScrollRuleTest, EndsMoveByFourHundredAndTheMiddleByTheBarsMove)
{
    const ScrollCase cases[] = {
        {800, 0, 800, 300, 400},   // at the maximum
        {900, 0, 800, 800, 400},   // beyond it
        {0, 0, 800, 300, -400},    // at the minimum
        {-5, 0, 800, 0, -400},     // below it
        {300, 0, 800, 100, 200},   // in between: the bar's own move
        {300, 0, 800, 700, -400},  // ... also backwards
        {0, 0, 0, 0, 400},         // a bar of range 0 stands at its maximum
    };
    for (const ScrollCase& c : cases)
        EXPECT_EQ(ListScrollDistance(c.position, c.min, c.max, c.last), c.distance)
            << "position " << c.position << " of " << c.min << ".." << c.max << " after " << c.last;
}

// ---------------------------------------------------------------- the form

class MainFormTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        StoreSettings();
        ASSERT_TRUE(Open(PortraitCamera()));
        ASSERT_TRUE(WaitFor([this] { return Effects().GetItemCount() == kEffectCount; }, 3000));
    }

    CNoScrollListCtrl& Effects() { return *Form().EffectList(); }
    CSkinScrollBar& EffectBar() { return *Form().EffectScrollBar(); }

    // The item's picture is at least partly in sight.
    bool InSight(int item)
    {
        wxRect rect;
        return Effects().GetItemRect(item, rect) && rect.Intersects(wxRect(Effects().GetClientSize()));
    }

    void ScrollEffectBarTo(int position)
    {
        EffectBar().SetScrollPosition(position);
        CSkinScrollEvent scroll(MORFELLO_EVT_HSCROLL, kEffectScrollBarId, SkinScrollCode::ThumbTrack, position);
        scroll.SetEventObject(&EffectBar());
        Form().ProcessWindowEvent(scroll);
    }
};

TEST_F(MainFormTest, EveryControlSitsInItsPlace)
{
    for (const FormLayout::Place& place : FormLayout::kPlaces) {
        wxWindow* control = Form().FindWindow(place.id);
        ASSERT_NE(control, nullptr) << place.id;
        EXPECT_EQ(control->GetRect(), wxRect(place.x, place.y, place.width, place.height)) << place.id;
        if (place.kind == FormLayout::Kind::FramePiece) {
            auto* piece = dynamic_cast<wxStaticBitmap*>(control);
            ASSERT_NE(piece, nullptr) << place.id;
            EXPECT_EQ(piece->GetBitmap().GetSize(), wxSize(place.width, place.height)) << place.id;
        }
        if (place.kind == FormLayout::Kind::Placeholder) {
            EXPECT_FALSE(control->IsShown()) << place.id;
        }
    }
    // The scroll bars stand in their placeholders' places.
    EXPECT_EQ(EffectBar().GetId(), kEffectScrollBarId);
    EXPECT_EQ(EffectBar().GetRect(), Form().FindWindow(kEffectScrollPlaceId)->GetRect());
    EXPECT_TRUE(EffectBar().IsShown());
    CSkinScrollBar& stripBar = *Form().StripScrollBar();
    EXPECT_EQ(stripBar.GetId(), kStripScrollBarId);
    EXPECT_EQ(stripBar.GetRect(), Form().FindWindow(kStripScrollPlaceId)->GetRect());
    EXPECT_FALSE(stripBar.IsShown());
    EXPECT_EQ(stripBar.GetMax(), 0);
}

TEST_F(MainFormTest, ListsAndBarsHaveTheirColours)
{
    EXPECT_EQ(Effects().GetBackgroundColour(), wxColour(255, 225, 0));
    EXPECT_EQ(Effects().GetTextBackgroundColour(), wxColour(255, 225, 0));
    EXPECT_EQ(Form().PictureStrip()->GetBackgroundColour(), wxColour(255, 161, 45));
    EXPECT_EQ(Form().PictureStrip()->GetTextBackgroundColour(), wxColour(255, 161, 45));
    EXPECT_EQ(Form().GetBackgroundColour(), *wxBLACK);
    EXPECT_EQ(EffectBar().GetThumbColour(), wxColour(255, 161, 45));
    EXPECT_EQ(EffectBar().GetHotThumbColour(), wxColour(255, 200, 0));
    EXPECT_TRUE(EffectBar().GetRecolourThumb());
    EXPECT_EQ(Form().StripScrollBar()->GetThumbColour(), wxColour(255, 225, 0));
    EXPECT_EQ(Form().StripScrollBar()->GetHotThumbColour(), wxColour(255, 200, 0));
    EXPECT_TRUE(Form().StripScrollBar()->GetRecolourThumb());
    EXPECT_EQ(Form().PhotoButton()->GetLookBitmap(CSkinButton::Look::Normal).GetSize(), wxSize(111, 95));
}

TEST_F(MainFormTest, EffectListHoldsAPreviewPerEffectInOneRowAndNeverMore)
{
    auto checkList = [this] {
        ASSERT_EQ(Effects().GetItemCount(), kEffectCount);
        ASSERT_EQ(Effects().GetImageList()->GetImageCount(), kEffectCount);
        for (int i = 0; i < kEffectCount; ++i) {
            EXPECT_EQ(Effects().GetItemPosition(i), wxPoint(88 * i + 8, 1)) << i;
            EXPECT_EQ(Effects().GetItemImage(i), i);
            EXPECT_TRUE(Effects().GetItemText(i).empty());
            // Each picture carries its effect's label in its lower 34 rows.
            const wxImage shown = Effects().GetImageList()->GetBitmap(i).ConvertToImage();
            const wxImage label = LoadImageResource(kEffectCatalogue[i].labelId);
            ASSERT_EQ(shown.GetSize(), wxSize(80, 94));
            EXPECT_EQ(0, std::memcmp(shown.GetSubImage(wxRect(0, 60, 80, 34)).GetData(), label.GetData(),
                                     80 * 34 * 3))
                << "label of effect " << i;
        }
    };
    checkList();
    // The bar covers the part of the row out of sight: from the last picture's right edge, less 608.
    EXPECT_EQ(EffectBar().GetMin(), 0);
    EXPECT_EQ(EffectBar().GetMax(), 88 * (kEffectCount - 1) + 8 + 80 - 608);
    // The view starts at effect 0, and the list shows it chosen.
    EXPECT_EQ(Effects().GetSelection(), 0);
    // Refreshes every 2 s replace the pictures and add nothing.
    EXPECT_TRUE(Form().IsPreviewTimerRunning());
    PumpEvents(2300);
    checkList();
}

TEST_F(MainFormTest, ArrowKeysWrapAroundAndBringTheEffectIntoSight)
{
    ASSERT_EQ(Frame().View().GetEffect(), 0);
    PressKey(WXK_LEFT);
    EXPECT_EQ(Frame().View().GetEffect(), kEffectCount - 1);
    EXPECT_EQ(Effects().GetSelection(), kEffectCount - 1);
    EXPECT_TRUE(InSight(kEffectCount - 1));
    // Where the bar at its end takes the list too, every preview whole.
    EXPECT_EQ(Effects().GetScrollOffset().x, 800);
    EXPECT_EQ(ItemsCutByTheEdge(Effects()), "");
    // The bar shows where the list went.
    EXPECT_EQ(EffectBar().GetScrollPosition(), Effects().GetScrollOffset().x);

    PressKey(WXK_RIGHT);
    EXPECT_EQ(Frame().View().GetEffect(), 0);
    EXPECT_EQ(Effects().GetSelection(), 0);
    EXPECT_TRUE(InSight(0));
    EXPECT_EQ(ItemsCutByTheEdge(Effects()), "");

    PressKey(WXK_RIGHT);
    EXPECT_EQ(Frame().View().GetEffect(), 1);
    EXPECT_EQ(Effects().GetSelection(), 1);
    // The arrows act whichever control has the focus, the Photo button too.
    PressKey(WXK_RIGHT, Form().PhotoButton());
    EXPECT_EQ(Frame().View().GetEffect(), 2);
}

// Clicking Photo leaves the keys with the form: the button is greyed for the
// picture's freeze, and the next arrow (typed without moving the focus)
// still changes the effect, during the freeze and after it.
TEST_F(MainFormTest, ArrowsAfterClickingPhotoChangeTheEffect)
{
    GoLive();
    CSkinButton* photo = Form().PhotoButton();
    ClickAt(photo, wxPoint(photo->GetClientSize().x / 2, photo->GetClientSize().y / 2));
    ASSERT_TRUE(WaitFor([this] { return Form().Strip()->GetCount() == 1; }, 5000)) << "no picture taken";
    wxUIActionSimulator sim;
    sim.Char(WXK_RIGHT);
    PumpEvents(200);
    EXPECT_EQ(Frame().View().GetEffect(), 1) << "the first arrow after Photo was lost";
    ASSERT_TRUE(WaitFor([photo] { return photo->GetLook() != CSkinButton::Look::Pressed; }, 10000));
    sim.Char(WXK_RIGHT);
    PumpEvents(200);
    EXPECT_EQ(Frame().View().GetEffect(), 2);
}

TEST_F(MainFormTest, ClickChoosesTheEffectUnderThePointerOnly)
{
    // Where the list shows the pictures (it stands a little scrolled).
    const int shift = -Effects().GetScrollOffset().x;
    ClickAt(&Effects(), wxPoint(shift + 88 * 3 + 8 + 40, 40));
    EXPECT_EQ(Frame().View().GetEffect(), 3);
    EXPECT_EQ(Effects().GetSelection(), 3);
    // Between two pictures, and below the row: nothing changes.
    ClickAt(&Effects(), wxPoint(shift + 88 * 4 + 8 - 4, 40));
    ClickAt(&Effects(), wxPoint(shift + 88 * 5 + 8 + 40, 98));
    EXPECT_EQ(Frame().View().GetEffect(), 3);
    EXPECT_EQ(Effects().GetSelection(), 3);
}

// The bar moves the list by the shared rule, and the list stands at the
// nearest place where its seven visible previews are whole (88 k + 8: the
// first one at the list's left edge).
TEST_F(MainFormTest, ScrollBarMovesTheListByTheSharedRuleToWholePreviews)
{
    const int max = EffectBar().GetMax();
    ASSERT_EQ(max, 800);
    EXPECT_EQ(Effects().GetScrollOffset().x, 8) << "from the start";
    EXPECT_EQ(ItemsCutByTheEdge(Effects()), "");
    struct Step {
        int position;
        int offset;
    };
    const Step steps[] = {
        {max, 360}, // at the maximum: 400 more each time (to 400) ...
        {max, 800}, // (800)
        {max, 800}, // ... until the list's end
        {300, 272}, // in between: as far as the bar moved (300 - 800, to 300)
        {350, 360}, // (350)
        {0, 8},     // at the minimum: 400 back, stopping at the start
        {100, 96},  // (100)
        {101, 96},  // small moves add up ...
        {142, 184}, // ... (142)
    };
    for (const Step& step : steps) {
        ScrollEffectBarTo(step.position);
        EXPECT_EQ(Effects().GetScrollOffset().x, step.offset) << "bar at " << step.position;
        EXPECT_EQ(ItemsCutByTheEdge(Effects()), "") << "bar at " << step.position;
    }
}

} // namespace

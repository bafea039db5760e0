// CSkinScrollBar as a window: creation and fitting, arrow steps, track clicks,
// dragging, the arrow repeat and hover timers, the recoloured thumb, and the
// notifications to its owner.
#include "control_test_helpers.h"
#include "controls/skin_scroll_bar.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ControlConst;

// Each part of the drawn art gets its own colour, so any pixel of a composed bar shows which
// picture it came from.
const wxColour kLeftArrowColour(220, 20, 20), kRightArrowColour(20, 20, 220);
const wxColour kPlainThumbColour(10, 200, 10), kOutline(64, 64, 64);
// The thumb colour and its hot colour replace the body marker when recolouring is on; they never
// appear in the drawn art itself.
const wxColour kThumbColour(255, 161, 45), kHotThumbColour(255, 200, 0);

// Track colours: its left column and its right column differ, and every row
// differs, so the thumb's end markers show which track pixel they took.
wxColour TrackLeft(int row) { return wxColour(100, 100 + row, 50); }
// The green channel counts the row, so a pixel also shows which track row it was taken from, and
// TrackLeft and TrackRight never give the same colour.
wxColour TrackRight(int row) { return wxColour(150, 100 + row, 80); }

// Thumb 25 x 12: two marker columns at each end (left-track and right-track
// markers), an outline row at top and bottom, and the body marker inside.
SkinScrollBarArt DrawnArt()
{
    SkinScrollBarArt art;
    // Both arrows are 14 wide and the thumb is 25, matching the geometry tests, so that a 146-wide
    // bar has a track of 146 - 2 * 14 - 25 = 93 pixels.
    art.leftArrow = SolidImage(14, 12, kLeftArrowColour);
    art.rightArrow = SolidImage(14, 12, kRightArrowColour);
    // The track is only two columns wide; the composed bar stretches it between the arrows, with
    // column 0 showing at the track's start and column 1 at its end.
    art.track = wxImage(2, 12);
    for (int y = 0; y < 12; ++y) {
        SetPixel(art.track, 0, y, TrackLeft(y));
        SetPixel(art.track, 1, y, TrackRight(y));
    }
    // The whole thumb starts as body marker; the outline rows and the end columns are painted over
    // it, so only the inside keeps the body marker.
    art.markedThumb = SolidImage(25, 12, ThumbBodyMarker());
    // The outline runs from column 2 to column 22 only, so the two marker columns at each end stay
    // whole from top to bottom.
    for (int x = 2; x < 23; ++x) {
        SetPixel(art.markedThumb, x, 0, kOutline);
        SetPixel(art.markedThumb, x, 11, kOutline);
    }
    for (int y = 0; y < 12; ++y)
        for (int x : {0, 1}) {
            // Columns 0 and 1 take the left-track marker, and columns 24 and 23 take the
            // right-track marker.
            SetPixel(art.markedThumb, x, y, ThumbLeftTrackMarker());
            SetPixel(art.markedThumb, 24 - x, y, ThumbRightTrackMarker());
        }
    // The plain thumb is what the bar shows while recolouring is off.
    art.plainThumb = SolidImage(25, 12, kPlainThumbColour);
    return art;
}

constexpr int kBarId = 11023;
// The 30-pixel height is larger than the art on purpose: fitting must cut it to the pictures' 12.
const wxRect kBarPlace(10, 20, 146, 30); // 146 wide, as under the picture strip; fitted to 12 high
// The middle of each arrow: the left arrow covers columns 0 to 13 and the right arrow 132 to 145,
// and row 6 lies inside the 12-high bar.
const wxPoint kLeftArrow(7, 6), kRightArrow(139, 6);

class SkinScrollBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The frame owns the bar once it is created, so the fixture never deletes it.
        bar = new CSkinScrollBar;
        ASSERT_TRUE(bar->Create(frame.get(), kBarId, kBarPlace, true, DrawnArt()));
        // The created bar is given time to be shown and laid out before any test sends it input.
        PumpEvents(30);
    }
    void TearDown() override
    {
        // A test that ends with the button still down would otherwise leave the mouse captured for
        // whatever runs next.
        if (bar->HasCapture())
            bar->ReleaseMouse();
    }
    void Click(const wxPoint& point)
    {
        SendMouse(bar, wxEVT_LEFT_DOWN, point);
        SendMouse(bar, wxEVT_LEFT_UP, point);
    }
    // A minimum of 0 makes GetRange() equal the maximum, so the numbers in the cases read directly
    // as positions.
    void SetRangeAndPosition(int range, int position)
    {
        bar->SetRange(0, range);
        bar->SetScrollPosition(position);
    }

    ShownFrame frame{wxSize(300, 100)};
    CSkinScrollBar* bar = nullptr;
    // Members are built in declaration order, so the frame exists before this counter hooks onto
    // it; the counter is destroyed before the frame.
    EventCounter<CSkinScrollEvent> notes{frame.get(), MORFELLO_EVT_HSCROLL};
};

TEST_F(SkinScrollBarTest, CreationFitsTheBarToTheThumb)
{
    // Only the height changed, from the 30 asked for to the pictures' 12.
    EXPECT_EQ(bar->GetRect(), wxRect(10, 20, 146, 12));
    const SkinScrollGeometry geometry = bar->GetGeometry();
    EXPECT_EQ(geometry.clientWidth, 146);
    EXPECT_EQ(geometry.arrowWidth, 14);
    EXPECT_EQ(geometry.thumbWidth, 25);
    EXPECT_EQ(bar->GetRange(), 0);
    EXPECT_EQ(bar->GetScrollPosition(), 0);
    // Thumb x 14 is the track's left end, just after the 14-wide left arrow.
    EXPECT_EQ(bar->GetThumbX(), 14);
    EXPECT_EQ(bar->GetLineStep(), 100);
    EXPECT_EQ(bar->GetNotifyWindow(), frame.get());
    EXPECT_FALSE(bar->AcceptsFocus());

    // In the place of a placeholder: its place (fitted in height), the placeholder hidden.
    wxWindow* placeholder = new wxWindow(frame.get(), wxID_ANY, wxPoint(5, 60), wxSize(120, 30));
    CSkinScrollBar* second = new CSkinScrollBar;
    // The new bar takes the placeholder's parent and place, and only its height is fitted.
    ASSERT_TRUE(second->CreateInPlaceOf(placeholder, kBarId + 1, true, DrawnArt()));
    EXPECT_EQ(second->GetRect(), wxRect(5, 60, 120, 12));
    EXPECT_FALSE(placeholder->IsShown());
    EXPECT_EQ(second->GetParent(), frame.get());

    // Without fitting the bar keeps the height it was given.
    CSkinScrollBar* unfitted = new CSkinScrollBar;
    ASSERT_TRUE(unfitted->Create(frame.get(), wxID_ANY, wxRect(0, 80, 100, 16), false, DrawnArt()));
    EXPECT_EQ(unfitted->GetSize(), wxSize(100, 16));
}

TEST_F(SkinScrollBarTest, TheProgramsOwnPictures)
{
    CSkinScrollBar* real = new CSkinScrollBar;
    // With no art given, the bar loads the program's pictures, and these have the same widths as
    // the drawn art.
    ASSERT_TRUE(real->Create(frame.get(), wxID_ANY, wxRect(0, 60, 646, 12)));
    const SkinScrollGeometry geometry = real->GetGeometry();
    EXPECT_EQ(geometry.arrowWidth, 14);
    EXPECT_EQ(geometry.thumbWidth, 25);
    EXPECT_EQ(real->GetSize(), wxSize(646, 12));
}

TEST_F(SkinScrollBarTest, ArrowSteps)
{
    enum Arrow { Left, Right };
    struct Case {
        const char* name;
        int range, start, lineStep;
        Arrow arrow;
        int position, thumbX;
        SkinScrollCode code;
    };
    // Each thumb x is 14 plus the rounded position times 93 over the range; for example 100 gives
    // 9.3 → 9 → 23, 400 gives 37.2 → 37 → 51, and 999 gives 92.9 → 93 → 107. A right step never
    // goes past range - 1, and never below 0 when the range is 0.
    const Case cases[] = {
        {"right step: 100 positions, about 9 pixels", 1000, 0, 100, Right, 100, 23, SkinScrollCode::LineRight},
        {"right step stops one short of the end", 1000, 950, 100, Right, 999, 107, SkinScrollCode::LineRight},
        {"right step at the end stays one short", 1000, 999, 100, Right, 999, 107, SkinScrollCode::LineRight},
        {"right step from the end itself", 1000, 1000, 100, Right, 999, 107, SkinScrollCode::LineRight},
        {"left step", 1000, 500, 100, Left, 400, 51, SkinScrollCode::LineLeft},
        {"left step stops at 0", 1000, 50, 100, Left, 0, 14, SkinScrollCode::LineLeft},
        {"left step at 0 still notifies", 1000, 0, 100, Left, 0, 14, SkinScrollCode::LineLeft},
        {"range 0, left: notifies, stays 0", 0, 0, 100, Left, 0, 14, SkinScrollCode::LineLeft},
        {"range 0, right: stays 0, not -1", 0, 0, 100, Right, 0, 14, SkinScrollCode::LineRight},
        {"another line step", 255, 0, 40, Right, 40, 29, SkinScrollCode::LineRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRangeAndPosition(c.range, c.start);
        bar->SetLineStep(c.lineStep);
        // Only the event list is cleared, so each case checks events.size() rather than the
        // running count.
        notes.events.clear();
        Click(c.arrow == Left ? kLeftArrow : kRightArrow);
        EXPECT_EQ(bar->GetScrollPosition(), c.position);
        EXPECT_EQ(bar->GetThumbX(), c.thumbX);
        ASSERT_EQ(notes.events.size(), 1u) << "one step per click, on release";
        EXPECT_EQ(notes.last().GetCode(), c.code);
        EXPECT_EQ(notes.last().GetPosition(), c.position);
        EXPECT_EQ(notes.last().GetId(), kBarId);
        EXPECT_EQ(notes.last().GetBar(), bar);
    }
}

TEST_F(SkinScrollBarTest, PressOnAnArrowStepsOnlyOnRelease)
{
    SetRangeAndPosition(1000, 300);
    SendMouse(bar, wxEVT_LEFT_DOWN, kRightArrow);
    EXPECT_EQ(bar->GetScrollPosition(), 300);
    EXPECT_EQ(notes.count, 0);
    // The press starts only the first delay timer; the step itself waits for the release.
    EXPECT_TRUE(bar->IsArrowDelayRunning());
    SendMouse(bar, wxEVT_LEFT_UP, kRightArrow);
    EXPECT_EQ(bar->GetScrollPosition(), 400);
    EXPECT_EQ(notes.count, 1);
    // The first delay running out after the release starts no repeat.
    PumpEvents(250);
    EXPECT_FALSE(bar->IsArrowRepeatRunning());
    EXPECT_EQ(bar->GetScrollPosition(), 400);
}

TEST_F(SkinScrollBarTest, HoldingAnArrowRepeatsEvery100msAfterAFirstDelay)
{
    SetRangeAndPosition(100000, 0);
    SendMouse(bar, wxEVT_LEFT_DOWN, kRightArrow);
    PumpEvents(100);
    EXPECT_EQ(notes.count, 0) << "nothing before the first 250 ms";
    // 620 ms have passed in all, which allows about four repeats; the bounds of 3 to 5 leave room
    // for timer jitter.
    PumpEvents(520); // repeats due at about 250, 350, 450, 550 ms
    EXPECT_TRUE(bar->IsArrowRepeatRunning());
    const int repeats = notes.count;
    EXPECT_GE(repeats, 3);
    EXPECT_LE(repeats, 5);
    for (const CSkinScrollEvent& note : notes.events)
        EXPECT_EQ(note.GetCode(), SkinScrollCode::LineRight);
    SendMouse(bar, wxEVT_LEFT_UP, kRightArrow);
    EXPECT_EQ(notes.count, repeats + 1) << "one more step on release over the arrow";
    // The range of 100000 is far away, so every step moves the full 100 positions, with none lost
    // to clamping.
    EXPECT_EQ(bar->GetScrollPosition(), 100 * (repeats + 1));
    EXPECT_FALSE(bar->IsArrowRepeatRunning());
    PumpEvents(250);
    EXPECT_EQ(notes.count, repeats + 1);
}

TEST_F(SkinScrollBarTest, HoldingTheLeftArrowRepeatsLeftAndStopsAtZero)
{
    SetRangeAndPosition(1000, 250);
    SendMouse(bar, wxEVT_LEFT_DOWN, kLeftArrow);
    // From 250 the steps go to 150, 50 and then 0 by about 550 ms; after that the steps still
    // notify, but the position stays at 0.
    PumpEvents(700);
    EXPECT_EQ(bar->GetScrollPosition(), 0);
    EXPECT_GE(notes.count, 3);
    // x 60 lies on the track, away from the arrow, so the release adds no step.
    SendMouse(bar, wxEVT_LEFT_UP, wxPoint(60, 6)); // released elsewhere: no extra step
    const int count = notes.count;
    PumpEvents(200);
    EXPECT_EQ(notes.count, count);
}

TEST_F(SkinScrollBarTest, TrackClickCentresTheThumbUnderThePointer)
{
    struct Case {
        const char* name;
        int x, thumbX, position;
    };
    const Case cases[] = {
        {"middle of the track", 100, 88, 796},  // thumb 100 - 12; (74 * 1000 / 93) = 795.7
        {"near the left arrow", 16, 14, 0},     // clamped to the track's start
        {"near the right arrow", 130, 107, 1000}, // the range itself is reached
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Position 500 places the thumb at 14 + round(46.5) = 61, and each click x lies outside
        // it, so the press counts as a track click, not a grab.
        SetRangeAndPosition(1000, 500); // thumb at 61 .. 86
        notes.events.clear();
        SendMouse(bar, wxEVT_LEFT_DOWN, wxPoint(c.x, 6));
        EXPECT_EQ(bar->GetThumbX(), c.thumbX);
        EXPECT_EQ(bar->GetScrollPosition(), c.position);
        ASSERT_EQ(notes.events.size(), 1u);
        EXPECT_EQ(notes.last().GetCode(), SkinScrollCode::ThumbTrack);
        EXPECT_EQ(notes.last().GetPosition(), c.position);
        SendMouse(bar, wxEVT_LEFT_UP, wxPoint(c.x, 6));
        EXPECT_EQ(notes.events.size(), 1u);
        constexpr SkinScrollGeometry geometry{146, 14, 25};
        // After the release the thumb is placed again from the position. Here 796 * 93 / 1000 =
        // 74.03 → 74 → 88, the same place the click gave.
        EXPECT_EQ(bar->GetThumbX(), geometry.ThumbXFromPosition(c.position, 1000));
    }
}

TEST_F(SkinScrollBarTest, DraggingFollowsThePointerAndStaysInsideTheTrack)
{
    SetRangeAndPosition(1000, 0); // thumb at 14 .. 39
    // x 20 lies within the thumb at 14 .. 39, so the press starts a drag rather than a track
    // click.
    SendMouse(bar, wxEVT_LEFT_DOWN, wxPoint(20, 6));
    EXPECT_EQ(notes.count, 0) << "pressing on the thumb moves nothing yet";

    struct Step {
        int x, thumbX, position;
    };
    // Each thumb x is the pointer x minus 12, clamped to 14 .. 107; the 6-pixel offset of the
    // press inside the thumb does not carry over. The position is then (thumb x - 14) * 1000 / 93,
    // rounded.
    const Step steps[] = {
        {60, 48, 366},     // (34 * 1000 / 93) = 365.6
        {500, 107, 1000},  // past the right end
        {-100, 14, 0},     // past the left end
        {85, 73, 634},     // (59 * 1000 / 93) = 634.4
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.x);
        SendMouse(bar, wxEVT_MOTION, wxPoint(s.x, 6));
        EXPECT_TRUE(bar->IsDragging());
        EXPECT_EQ(bar->GetThumbX(), s.thumbX);
        EXPECT_EQ(bar->GetScrollPosition(), s.position);
        EXPECT_EQ(notes.last().GetCode(), SkinScrollCode::ThumbTrack);
        EXPECT_EQ(notes.last().GetPosition(), s.position);
    }
    EXPECT_EQ(notes.count, 4);
    SendMouse(bar, wxEVT_LEFT_UP, wxPoint(85, 6));
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_EQ(bar->GetThumbX(), 73); // 634 * 0.093 = 58.96 -> 59: the same place
    // x 85 lies inside the thumb's new place at 73 .. 98, so the bar turns hot and starts its
    // hover watch.
    EXPECT_TRUE(bar->IsHot()) << "released over the thumb";
    EXPECT_TRUE(bar->IsHoverWatchRunning());
    EXPECT_EQ(notes.count, 4);

    // A move without a press drags nothing.
    SendMouse(bar, wxEVT_MOTION, wxPoint(30, 6));
    EXPECT_EQ(bar->GetScrollPosition(), 634);
    EXPECT_EQ(notes.count, 4);
}

TEST_F(SkinScrollBarTest, RangeAndPositionFromCodeSendNothing)
{
    bar->SetRange(0, 255);
    EXPECT_EQ(bar->GetRange(), 255);
    // SetScrollPosition returns the position it replaces.
    EXPECT_EQ(bar->SetScrollPosition(100), 0);
    EXPECT_EQ(bar->SetScrollPosition(200), 100);
    bar->SetRange(300, 100); // min above max: the range is the distance
    EXPECT_EQ(bar->GetRange(), 200);
    EXPECT_EQ(bar->GetMin(), 300);
    EXPECT_EQ(bar->GetMax(), 100);
    EXPECT_EQ(notes.count, 0);
}

TEST_F(SkinScrollBarTest, ThumbPictureIsRecolouredFromItsMarkers)
{
    SetRangeAndPosition(1000, 500); // thumb at 61 .. 86
    bar->SetThumbColours(kThumbColour, kHotThumbColour);

    wxImage shown = bar->ComposeBar();
    ASSERT_EQ(shown.GetSize(), wxSize(146, 12));
    // Column 73 is the middle of the thumb at row 5, inside the body; the recolouring is off, so
    // the plain thumb shows.
    EXPECT_EQ(PixelOf(shown, 61 + 12, 5), kPlainThumbColour) << "recolouring starts off";

    bar->SetRecolourThumb(true);
    shown = bar->ComposeBar();
    EXPECT_EQ(bar->GetThumbRect(), wxRect(61, 0, 25, 12));
    for (int y = 0; y < 12; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(PixelOf(shown, 0, y), kLeftArrowColour);
        EXPECT_EQ(PixelOf(shown, 13, y), kLeftArrowColour);
        EXPECT_EQ(PixelOf(shown, 14, y), TrackLeft(y));
        EXPECT_EQ(PixelOf(shown, 20, y), TrackLeft(y));
        // Column 131 is the track's last column, just before the right arrow, which starts at 146
        // - 14 = 132.
        EXPECT_EQ(PixelOf(shown, 131, y), TrackRight(y));
        EXPECT_EQ(PixelOf(shown, 132, y), kRightArrowColour);
        EXPECT_EQ(PixelOf(shown, 145, y), kRightArrowColour);
        // The thumb's ends take the track's colour at the track's two ends.
        EXPECT_EQ(PixelOf(shown, 61, y), TrackLeft(y));
        EXPECT_EQ(PixelOf(shown, 62, y), TrackLeft(y));
        // Column 85 is the thumb's last column (61 + 24), so it is a right-track marker column.
        EXPECT_EQ(PixelOf(shown, 85, y), TrackRight(y));
    }
    EXPECT_EQ(PixelOf(shown, 61 + 12, 0), kOutline);
    EXPECT_EQ(PixelOf(shown, 61 + 12, 5), kThumbColour);
    // Column 63, the thumb's third column, is the first one outside the end markers; row 10 lies
    // above the bottom outline, so this pixel is body.
    EXPECT_EQ(PixelOf(shown, 61 + 2, 10), kThumbColour);

    // Hot: the body lights up.
    SendMouse(bar, wxEVT_MOTION, wxPoint(70, 6));
    ASSERT_TRUE(bar->IsHot());
    EXPECT_EQ(PixelOf(bar->ComposeBar(), 61 + 12, 5), kHotThumbColour);
}

// Shown smaller: the pictures are resampled once, the bar, its arrows and its
// thumb follow them, and the thumb's markers are still all replaced.
TEST_F(SkinScrollBarTest, ShownSmallerFollowsItsScaledPicturesAndRecoloursEveryMarker)
{
    CSkinScrollBar* small = new CSkinScrollBar;
    // Halving gives 7-wide arrows, a 6-high bar and a thumb of 12.5, which rounds to 13.
    ASSERT_TRUE(small->Create(frame.get(), wxID_ANY, wxRect(0, 60, 146, 30), true, DrawnArt().Scaled(0.5)));
    EXPECT_EQ(small->GetSize(), wxSize(146, 6));
    EXPECT_EQ(small->GetGeometry().arrowWidth, 7);
    EXPECT_EQ(small->GetGeometry().thumbWidth, 13);
    small->SetRange(0, 1000);
    small->SetScrollPosition(500);
    small->SetThumbColours(kThumbColour, kHotThumbColour);
    small->SetRecolourThumb(true);
    const wxImage shown = small->ComposeBar();
    ASSERT_EQ(shown.GetSize(), wxSize(146, 6));
    const wxRect thumb = small->GetThumbRect();
    EXPECT_EQ(PixelOf(shown, thumb.x + thumb.width / 2, 3), kThumbColour);
    EXPECT_EQ(PixelOf(shown, 3, 3), kLeftArrowColour);
    // Every pixel is checked, because resampling can blend markers into new places that the fixed
    // columns of the unscaled test would miss.
    for (int y = 0; y < shown.GetHeight(); ++y)
        for (int x = 0; x < shown.GetWidth(); ++x) {
            const wxColour pixel = PixelOf(shown, x, y);
            ASSERT_TRUE(pixel != ThumbBodyMarker() && pixel != ThumbLeftTrackMarker() &&
                        pixel != ThumbRightTrackMarker())
                << "a marker left at " << x << ", " << y;
        }
}

// A display scaled by 2: the bar is composed at twice its size from the
// double-size pictures, the thumb's markers recoloured there too.
TEST_F(SkinScrollBarTest, ScaledDisplayComposesTheBarFromDoubleSizePictures)
{
    SkinScrollBarArt art = DrawnArt();
    // Nearest-neighbour doubling keeps each marker colour exact, so the recolouring can still find
    // the markers at double size.
    auto twice = std::make_shared<SkinScrollBarArt>(DrawnArt());
    for (wxImage* image : {&twice->leftArrow, &twice->rightArrow, &twice->track, &twice->markedThumb,
                           &twice->plainThumb})
        *image = image->Scale(image->GetWidth() * 2, image->GetHeight() * 2, wxIMAGE_QUALITY_NEAREST);
    // The replaced left arrow has a colour no other picture uses, so its pixel proves the
    // double-size set was drawn.
    twice->leftArrow = SolidImage(28, 24, wxColour(240, 60, 60)); // tells which picture was used
    art.doubleSize = twice;
    auto* fine = new CSkinScrollBar;
    ASSERT_TRUE(fine->Create(frame.get(), kBarId + 1, wxRect(10, 60, 146, 30), true, art));
    fine->SetRange(0, 1000);
    fine->SetScrollPosition(500); // thumb at 61 .. 86
    fine->SetThumbColours(kThumbColour, kHotThumbColour);
    fine->SetRecolourThumb(true);

    EXPECT_EQ(fine->GetSize(), wxSize(146, 12)) << "laid out in logical pixels as ever";
    const wxImage shown = fine->ComposeBar(2);
    ASSERT_EQ(shown.GetSize(), wxSize(292, 24));
    EXPECT_EQ(PixelOf(shown, 5, 5), wxColour(240, 60, 60)) << "the double-size left arrow";
    EXPECT_EQ(PixelOf(shown, 290, 20), kRightArrowColour);
    for (int y = 0; y < 24; ++y) {
        SCOPED_TRACE(y);
        // Each logical row of the track covers two physical rows, so physical row y takes track
        // row y / 2.
        EXPECT_EQ(PixelOf(shown, 2 * 61, y), TrackLeft(y / 2)) << "the thumb's left end takes the track's colour";
        // Column 171 is the physical pixel on the right of logical column 85, the thumb's last
        // column.
        EXPECT_EQ(PixelOf(shown, 2 * 86 - 1, y), TrackRight(y / 2));
    }
    EXPECT_EQ(PixelOf(shown, 2 * 73, 10), kThumbColour);
    EXPECT_EQ(PixelOf(shown, 2 * 73, 0), kOutline);
    EXPECT_EQ(fine->ComposeBar().GetSize(), wxSize(146, 12)) << "scale 1 unchanged";
    fine->Destroy();
}

TEST_F(SkinScrollBarTest, RangeZeroDrawsNoThumbAndIsNeverHot)
{
    bar->SetRecolourThumb(true);
    SetRangeAndPosition(0, 0);
    const wxImage shown = bar->ComposeBar();
    // With the range at 0 the track shows from column 14 onward where the thumb would sit, and the
    // track's left colour is seen there.
    for (int x = 14; x < 50; ++x)
        EXPECT_EQ(PixelOf(shown, x, 5), TrackLeft(5)) << x;
    EXPECT_EQ(bar->GetThumbRect(), wxRect(-1, -1, 0, 0));
    // x 20 would be over a thumb at 14 .. 39, but with no thumb drawn the bar does not turn hot.
    SendMouse(bar, wxEVT_MOTION, wxPoint(20, 6));
    EXPECT_FALSE(bar->IsHot());
}

// The real pointer (XTest): runs alone (see "RealInput" in tests/CMakeLists.txt).
using SkinScrollBarRealInputTest = SkinScrollBarTest;

TEST_F(SkinScrollBarRealInputTest, HotThumbCoolsDownWhenThePointerLeavesWithoutAMove)
{
    SetRangeAndPosition(1000, 500); // thumb at 61 .. 86
    bar->SetRecolourThumb(true);
    PumpEvents(50);
    wxUIActionSimulator sim;
    // The pointer first goes onto the track, away from the thumb, so the move to x 70 arrives as a
    // real move inside the bar.
    sim.MouseMove(bar->ClientToScreen(wxPoint(50, 6)));
    PumpEvents(120);
    sim.MouseMove(bar->ClientToScreen(wxPoint(70, 6)));
    PumpEvents(120);
    ASSERT_TRUE(bar->IsHot());
    EXPECT_TRUE(bar->IsHoverWatchRunning());

    // Straight out of the bar: the bar gets no further move, the watch notices.
    sim.MouseMove(frame->ClientToScreen(wxPoint(250, 90)));
    PumpEvents(150);
    EXPECT_FALSE(bar->IsHot());
    EXPECT_FALSE(bar->IsHoverWatchRunning());
    // No thumb colours were set in this test, so the cooled body shows the default thumb colour.
    EXPECT_EQ(PixelOf(bar->ComposeBar(), 61 + 12, 5), ControlConst::DefaultThumbColour());
}

TEST_F(SkinScrollBarTest, NotificationsGoToTheChosenWindow)
{
    wxWindow* owner = new wxWindow(frame.get(), wxID_ANY, wxPoint(200, 0), wxSize(10, 10));
    EventCounter<CSkinScrollEvent> ownerNotes(owner, MORFELLO_EVT_HSCROLL);
    bar->SetNotifyWindow(owner);
    SetRangeAndPosition(1000, 0);
    Click(kRightArrow);
    EXPECT_EQ(ownerNotes.count, 1);
    // The owner's counter lets the event go on, so it also reaches the frame, the owner's parent.
    EXPECT_EQ(notes.count, 1) << "the owner's parent sees what the owner leaves";
}

TEST_F(SkinScrollBarTest, DestroyedNotificationWindowIsNotUsed)
{
    wxWindow* owner = new wxWindow(frame.get(), wxID_ANY, wxPoint(200, 0), wxSize(10, 10));
    bar->SetNotifyWindow(owner);
    owner->Destroy();
    // Destroy only schedules the deletion, so events are pumped to let the window actually go.
    PumpEvents(20);
    EXPECT_EQ(bar->GetNotifyWindow(), nullptr);
    SetRangeAndPosition(1000, 0);
    Click(kRightArrow);
    EXPECT_EQ(bar->GetScrollPosition(), 100);
    // The step still happens, but no notification reaches the frame either: the bar does not send
    // to its parent in place of the lost window.
    EXPECT_EQ(notes.count, 0);
}

} // namespace

// CSkinButton: the look transitions, clicks as button commands, Space with and
// without a window accelerator, sizing, and what it paints.
#include "control_test_helpers.h"
#include "controls/skin_button.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/dcmemory.h>
#include <wx/uiaction.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Look = CSkinButton::Look;

// The fixture's button carries this id; LookTransitions builds its throwaway buttons with
// kButtonId + 1, and the click test checks the command comes back with exactly this id.
constexpr int kButtonId = 500;
const wxPoint kButtonPlace(20, 30);
// Every test picture is 30 x 20, so the button's size should equal this, and the drawing test
// reads its far corner at (29, 19).
const wxSize kArtSize(30, 20);
// Three pure, distinct colours, so a single drawn pixel tells which look was painted.
const wxColour kNormalColour(250, 0, 0), kHoverColour(0, 250, 0), kPressedColour(0, 0, 250);

// A button picture of one colour with a black (transparent) top-left corner pixel.
wxBitmap ButtonArt(const wxColour& colour)
{
    wxImage image = SolidImage(kArtSize.x, kArtSize.y, colour);
    // Every look has the same black corner; the drawing test expects the background there and the
    // look's colour one pixel to the right at (1, 0).
    SetPixel(image, 0, 0, *wxBLACK);
    return wxBitmap(image);
}

// Each test gets a fresh shown 200 x 150 frame with one button at (20, 30) holding the three
// coloured pictures.
class SkinButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        button = new CSkinButton(frame.get(), kButtonId, kButtonPlace);
        // With bitmaps given directly, SetBitmaps is expected to succeed; its false results are
        // tested with resource ids further down.
        ASSERT_TRUE(button->SetBitmaps(ButtonArt(kNormalColour), ButtonArt(kHoverColour), ButtonArt(kPressedColour)));
        PumpEvents(30);
    }
    void TearDown() override
    {
        // A test that ends mid-press can leave the button holding the mouse capture; it is let go
        // before the frame is destroyed.
        if (button->HasCapture())
            button->ReleaseMouse();
    }

    ShownFrame frame{wxSize(200, 150)};
    CSkinButton* button = nullptr;
};

// Each step a test can apply to a button; the mouse and key steps go straight to the button's
// handlers through SendMouse and SendKey, so no real pointer or keyboard is involved.
enum class Action { Move, Leave, Down, UpInside, UpOutside, Disable, Enable, CaptureLost, SpaceDown, SpaceUp, EnterUp };

void Perform(CSkinButton* button, Action action)
{
    // In button client coordinates, (5, 5) lies inside the 30 x 20 picture and (-10, 50) lies left
    // of and below it.
    const wxPoint inside(5, 5), outside(-10, 50);
    switch (action) {
    case Action::Move: SendMouse(button, wxEVT_MOTION, inside); break;
    case Action::Leave: SendMouse(button, wxEVT_LEAVE_WINDOW, outside); break;
    case Action::Down: SendMouse(button, wxEVT_LEFT_DOWN, inside); break;
    case Action::UpInside: SendMouse(button, wxEVT_LEFT_UP, inside); break;
    case Action::UpOutside: SendMouse(button, wxEVT_LEFT_UP, outside); break;
    case Action::Disable: button->Disable(); break;
    case Action::Enable: button->Enable(); break;
    case Action::CaptureLost: {
        // Built by hand and sent through HandleWindowEvent, this stands for the system taking the
        // mouse away in the middle of a press.
        wxMouseCaptureLostEvent lost(button->GetId());
        lost.SetEventObject(button);
        button->HandleWindowEvent(lost);
        break;
    }
    case Action::SpaceDown: SendKey(button, wxEVT_KEY_DOWN, WXK_SPACE); break;
    case Action::SpaceUp: SendKey(button, wxEVT_KEY_UP, WXK_SPACE); break;
    // Both the press and the release of Return are sent, so "Return does not click" covers a whole
    // keystroke.
    case Action::EnterUp:
        SendKey(button, wxEVT_KEY_DOWN, WXK_RETURN);
        SendKey(button, wxEVT_KEY_UP, WXK_RETURN);
        break;
    }
}

TEST_F(SkinButtonTest, LookTransitions)
{
    // The actions are applied in order to a new button, then its look, its pressed flag and the
    // number of wxEVT_BUTTON commands reaching the frame are checked.
    struct Case {
        const char* name;
        std::vector<Action> actions;
        Look look;
        bool pressed;
        int clicks;
    };
    using A = Action;
    const Case cases[] = {
        {"at rest after SetBitmaps", {}, Look::Normal, false, 0},
        {"mouse over", {A::Move}, Look::Hover, false, 0},
        {"mouse leaves", {A::Move, A::Leave}, Look::Normal, false, 0},
        {"left button down", {A::Move, A::Down}, Look::Pressed, true, 0},
        {"moving while pressed keeps pressed", {A::Down, A::Move}, Look::Pressed, true, 0},
        {"leaving while pressed changes nothing", {A::Down, A::Leave}, Look::Pressed, true, 0},
        {"release inside clicks and shows hover", {A::Down, A::UpInside}, Look::Hover, false, 1},
        {"release outside shows hover without a click", {A::Down, A::Leave, A::UpOutside}, Look::Hover, false, 0},
        {"release outside keeps hover until the next leave", {A::Down, A::UpOutside, A::Leave}, Look::Normal, false, 0},
        {"release without a press here: hover, no click", {A::UpInside}, Look::Hover, false, 0},
        {"disabled shows the pressed picture", {A::Disable}, Look::Pressed, false, 0},
        {"press on a disabled button is swallowed", {A::Disable, A::Down, A::UpInside}, Look::Hover, false, 0},
        {"leave while disabled shows pressed", {A::Disable, A::Move, A::Leave}, Look::Pressed, false, 0},
        {"enabled again shows normal", {A::Move, A::Disable, A::Enable}, Look::Normal, false, 0},
        {"enabling clears a press", {A::Down, A::Disable, A::Enable}, Look::Normal, false, 0},
        {"enabling an enabled button changes nothing", {A::Move, A::Enable}, Look::Hover, false, 0},
        {"losing the mouse capture ends the press", {A::Down, A::CaptureLost, A::UpInside}, Look::Hover, false, 0},
        {"Space clicks without a change of look", {A::Move, A::SpaceDown, A::SpaceUp}, Look::Hover, false, 1},
        {"Space released without its press does not click", {A::SpaceUp}, Look::Normal, false, 0},
        {"one click per Space press", {A::SpaceDown, A::SpaceUp, A::SpaceUp}, Look::Normal, false, 1},
        {"Return does not click", {A::EnterUp}, Look::Normal, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button per case keeps state from one case out of the next, and it sits at (100,
        // 30), clear of the fixture's button.
        CSkinButton* b = new CSkinButton(frame.get(), kButtonId + 1, wxPoint(100, 30));
        b->SetBitmaps(ButtonArt(kNormalColour), ButtonArt(kHoverColour), ButtonArt(kPressedColour));
        // Bound after SetBitmaps, so only commands caused by the case's actions are counted; it
        // unbinds at the end of each pass.
        EventCounter<wxCommandEvent> clicks(frame.get(), wxEVT_BUTTON);
        for (Action action : c.actions)
            Perform(b, action);
        EXPECT_EQ(b->GetLook(), c.look);
        EXPECT_EQ(b->IsPressed(), c.pressed);
        EXPECT_EQ(clicks.count, c.clicks);
        // Cases such as "left button down" end with the press still held, so the capture is
        // dropped before the button goes.
        if (b->HasCapture())
            b->ReleaseMouse();
        b->Destroy();
    }
}

TEST_F(SkinButtonTest, ClickReachesTheParentAsAButtonCommandWithItsId)
{
    // Counting on the frame rather than the button shows the command travels up to the parent.
    EventCounter<wxCommandEvent> clicks(frame.get(), wxEVT_BUTTON);
    Perform(button, Action::Down);
    Perform(button, Action::UpInside);
    ASSERT_EQ(clicks.count, 1);
    EXPECT_EQ(clicks.last().GetId(), kButtonId);
    EXPECT_EQ(clicks.last().GetEventObject(), button);
}

// Real pointer and keys (XTest): these run alone (see "RealInput" in tests/CMakeLists.txt).
using SkinButtonRealInputTest = SkinButtonTest;

TEST_F(SkinButtonRealInputTest, MouseClickAndLeave)
{
    EventCounter<wxCommandEvent> clicks(frame.get(), wxEVT_BUTTON);
    wxUIActionSimulator sim;
    // The middle of the 30 x 20 picture, (15, 10), turned into screen coordinates for the real
    // pointer.
    const wxPoint centre = button->ClientToScreen(wxPoint(kArtSize.x / 2, kArtSize.y / 2));
    sim.MouseMove(centre);
    // Each real input is followed by a wait so the system's events are handled before the look is
    // read.
    PumpEvents(150);
    EXPECT_EQ(button->GetLook(), Look::Hover);
    sim.MouseDown();
    PumpEvents(150);
    EXPECT_EQ(button->GetLook(), Look::Pressed);
    sim.MouseUp();
    PumpEvents(150);
    EXPECT_EQ(button->GetLook(), Look::Hover);
    EXPECT_EQ(clicks.count, 1);
    // (180, 130) of the frame lies outside the button, which spans 20 .. 49 x 30 .. 49, so the
    // pointer's leaving should bring back the normal look.
    sim.MouseMove(frame->ClientToScreen(wxPoint(180, 130)));
    PumpEvents(150);
    EXPECT_EQ(button->GetLook(), Look::Normal);
    EXPECT_EQ(clicks.count, 1);
}

// Space pressed while the button has the focus, typed for real.
struct SpaceResult {
    // Menu commands are where an accelerator's Space shows up; buttonClicks counts only commands
    // from this button.
    int menuCommands = 0;
    int buttonClicks = 0;
    Look look = Look::None;
};

// Gives the button the focus, types one real Space, and reports what came out; the two counters
// listen only while this function runs.
SpaceResult TypeSpaceOnFocusedButton(wxFrame* frame, CSkinButton* button)
{
    SpaceResult result;
    EventCounter<wxCommandEvent> menu(frame, wxEVT_MENU);
    EventCounter<wxCommandEvent> clicks(frame, wxEVT_BUTTON);
    button->SetFocus();
    PumpEvents(150);
    wxUIActionSimulator sim;
    sim.Char(' ');
    PumpEvents(200);
    result.menuCommands = menu.count;
    result.buttonClicks = 0;
    // Only commands whose event object is this button count as its clicks.
    for (const wxCommandEvent& click : clicks.events)
        if (click.GetEventObject() == button)
            ++result.buttonClicks;
    result.look = button->GetLook();
    return result;
}

TEST_F(SkinButtonRealInputTest, SpaceOnAFocusedButtonWithoutAnAccelerator)
{
    // Without accepting the focus, SetFocus would not route the typed Space to the button and the
    // test would prove nothing.
    ASSERT_TRUE(button->AcceptsFocus());
    const SpaceResult result = TypeSpaceOnFocusedButton(frame.get(), button);
    EXPECT_EQ(result.buttonClicks, 1);
    EXPECT_EQ(result.menuCommands, 0);
    // The real pointer is not over the button, and Space leaves the look unchanged, so it stays
    // normal.
    EXPECT_EQ(result.look, Look::Normal);
}

TEST_F(SkinButtonRealInputTest, SpaceAcceleratorWinsOverAFocusedButtonAndFiresOnce)
{
    constexpr int kTakePicture = 1019;
    wxAcceleratorEntry space(wxACCEL_NORMAL, WXK_SPACE, kTakePicture);
    // One entry maps plain Space to kTakePicture for the whole frame.
    frame->SetAcceleratorTable(wxAcceleratorTable(1, &space));
    std::vector<int> commandIds;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { commandIds.push_back(event.GetId()); });

    const SpaceResult result = TypeSpaceOnFocusedButton(frame.get(), button);
    EXPECT_EQ(result.menuCommands, 1);
    ASSERT_EQ(commandIds.size(), 1u);
    EXPECT_EQ(commandIds[0], kTakePicture);
    // The accelerator takes the Space press, so the button sees at most a release with no press
    // before it, which, as LookTransitions shows, does not click.
    EXPECT_EQ(result.buttonClicks, 0) << "the release of an accelerator's Space must not click the button";
    EXPECT_EQ(result.look, Look::Normal);
}

TEST_F(SkinButtonTest, SizedToTheNormalPictureWithoutMoving)
{
    EXPECT_EQ(button->GetSize(), kArtSize);
    EXPECT_EQ(button->GetPosition(), kButtonPlace);

    // Resource ids: the Photo button's pictures; a hover id below 0 is the normal picture.
    EXPECT_TRUE(button->SetBitmaps(ResourceId::kPhotoNormal, -1, ResourceId::kPhotoPressed));
    EXPECT_EQ(button->GetSize(), wxSize(111, 95));
    EXPECT_EQ(button->GetPosition(), kButtonPlace);
    EXPECT_EQ(button->GetBestSize(), wxSize(111, 95));
    const wxImage normal = button->GetLookBitmap(Look::Normal).ConvertToImage();
    const wxImage hover = button->GetLookBitmap(Look::Hover).ConvertToImage();
    ASSERT_EQ(hover.GetSize(), normal.GetSize());
    // 111 x 95 pixels at three bytes each, the whole RGB data of both pictures.
    EXPECT_EQ(0, memcmp(hover.GetData(), normal.GetData(), 111 * 95 * 3));

    // A missing picture: false, that look paints nothing; without a normal picture, 0 x 0.
    EXPECT_FALSE(button->SetBitmaps(ResourceId::kPhotoNormal, 9999, ResourceId::kPhotoPressed));
    EXPECT_EQ(button->GetSize(), wxSize(111, 95));
    EXPECT_FALSE(button->GetLookBitmap(Look::Hover).IsOk());
    // With even the normal picture missing, the button shrinks to 0 x 0 but stays where it was
    // put.
    EXPECT_FALSE(button->SetBitmaps(9999, 9998, 9997));
    EXPECT_EQ(button->GetSize(), wxSize(0, 0));
    EXPECT_EQ(button->GetPosition(), kButtonPlace);
}

// Shown smaller: every look of the built-in pictures at the factor, the
// button (and so what it answers to) with them.
TEST_F(SkinButtonTest, ArtScaleMakesEveryLookAndTheButtonSmaller)
{
    // The scale is set before SetBitmaps, whose loaded pictures are then shown smaller.
    button->SetArtScale(0.5);
    EXPECT_TRUE(button->SetBitmaps(ResourceId::kPhotoNormal, ResourceId::kPhotoHover, ResourceId::kPhotoPressed));
    // Half of 111 x 95 is 55.5 x 47.5, expected as 56 x 48.
    EXPECT_EQ(button->GetSize(), wxSize(56, 48)) << "111 x 95 at half";
    EXPECT_EQ(button->GetPosition(), kButtonPlace);
    for (Look look : {Look::Normal, Look::Hover, Look::Pressed})
        EXPECT_EQ(button->GetLookBitmap(look).GetLogicalSize(), wxSize(56, 48));
    EXPECT_FALSE(button->SetBitmaps(ResourceId::kPhotoNormal, 9999, ResourceId::kPhotoPressed));
}

TEST_F(SkinButtonTest, DrawsTheCurrentLookWithBlackLeftOut)
{
    const wxColour background(30, 60, 90);
    // Each call draws onto a new 30 x 20 target of the background colour, so one case's drawing
    // never shows in the next.
    auto drawn = [&]() {
        wxBitmap target(SolidImage(kArtSize.x, kArtSize.y, background));
        {
            wxMemoryDC dc(target);
            button->DrawItem(dc);
        }
        return target.ConvertToImage();
    };
    struct Case {
        const char* name;
        Action action;
        wxColour colour;
    };
    // The cases run in order on the same button: Move gives hover, Down pressed, the lost capture
    // ends the press and gives normal, and Disable shows the pressed picture.
    const Case cases[] = {
        {"hover", Action::Move, kHoverColour},
        {"pressed", Action::Down, kPressedColour},
        {"normal again", Action::CaptureLost, kNormalColour},
        {"disabled", Action::Disable, kPressedColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Perform(button, c.action);
        const wxImage image = drawn();
        EXPECT_EQ(PixelOf(image, 0, 0), background); // the black corner
        EXPECT_EQ(PixelOf(image, 1, 0), c.colour);
        EXPECT_EQ(PixelOf(image, kArtSize.x - 1, kArtSize.y - 1), c.colour);
    }
    // The cut-out parts show the parent's background colour.
    EXPECT_EQ(button->GetShownBackgroundColour(), frame->GetBackgroundColour());
}

TEST(SkinButtonEmpty, PaintsNothingBeforeSetBitmaps)
{
    ShownFrame frame(wxSize(100, 100));
    CSkinButton* button = new CSkinButton(frame.get(), wxID_ANY, wxPoint(5, 5));
    // Before any pictures the look is None and the button takes no room.
    EXPECT_EQ(button->GetLook(), Look::None);
    EXPECT_EQ(button->GetSize(), wxSize(0, 0));
    wxBitmap target(SolidImage(4, 4, *wxGREEN));
    {
        wxMemoryDC dc(target);
        button->DrawItem(dc);
    }
    // A pixel inside the 4 x 4 target is still green, so DrawItem painted nothing.
    EXPECT_EQ(PixelOf(target.ConvertToImage(), 1, 1), *wxGREEN);
}

} // namespace

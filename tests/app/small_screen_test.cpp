// The main window on screens shorter than its form: it opens wholly inside
// the work area (the screen less a panel) with its frame, every control on
// the screen, and the Photo button, hit for real, takes a picture.
//
// Each case runs on a display of its own of the case's size: the screen is
// in the case's name, and tests/app/CMakeLists.txt gives each such test a
// screen of that size (MORFELLO_TEST_SCREEN).
#include "main_window_fixture.h"

#include "desktop_session.h"

#include "app/main_form_layout.h"
#include "app/main_form_view.h"
#include "controls/skin_button.h"
#include "pictures/saved_picture_strip.h"
#include "support/case_name.h"

#include <gtest/gtest.h>
#include <wx/display.h>

#include <filesystem>
#include <memory>
#include <ostream>

namespace {

struct SmallScreenCase {
    const char* name; // the screen's size first: the build picks the display by it
    wxSize screen;
    int panel; // a panel's height along the bottom; 0: none
};
void PrintTo(const SmallScreenCase& c, std::ostream* out) { *out << c.name; }

class SmallScreenTest : public MainWindowTest, public testing::WithParamInterface<SmallScreenCase> {};

TEST_P(SmallScreenTest, WindowFitsTheWorkAreaAndPhotoTakesAPicture)
{
    const SmallScreenCase& c = GetParam();
    ASSERT_EQ(Desktop::ScreenRect().GetSize(), c.screen) << "the test display is not the case's screen";
    ASSERT_TRUE(Desktop::WindowManagerRuns());
    std::unique_ptr<Desktop::Panel> panel;
    const wxSize workSize(c.screen.x, c.screen.y - c.panel);
    if (c.panel > 0) {
        panel = std::make_unique<Desktop::Panel>(c.panel);
        ASSERT_TRUE(WaitFor([&] { return wxDisplay(0u).GetClientArea().GetSize() == workSize; }, 10000))
            << "the window manager kept no room for the panel";
    }

    StoreSettings();
    ASSERT_TRUE(Open(FakeCamera("Cam", "YUY2@320x240 YUY2@640x480", "color=3060c0")));
    GoLive();
    const wxRect work = wxDisplay(0u).GetClientArea();
    ASSERT_EQ(work.GetSize(), workSize);

    // The window with its frame stands in the work area...
    Desktop::Window shown;
    EXPECT_TRUE(WaitFor(
        [&] {
            shown = Desktop::Describe(Frame());
            return work.Contains(shown.outer);
        },
        5000))
        << "window " << shown.outer.x << "," << shown.outer.y << " " << shown.outer.width << "x"
        << shown.outer.height << " beyond the work area " << work.width << "x" << work.height;
    // ...and so does every control of the form, the view's window too.
    std::vector<wxWindow*> controls(Form().GetChildren().begin(), Form().GetChildren().end());
    controls.push_back(Frame().View().GetWindow());
    for (wxWindow* control : controls) {
        if (!control || !control->IsShown())
            continue;
        const wxRect rect = control->GetScreenRect();
        EXPECT_TRUE(work.Contains(rect)) << "control " << control->GetId() << " at " << rect.x << "," << rect.y << " "
                                         << rect.width << "x" << rect.height;
    }

    // Each frame piece, list and the video area stands where its place in
    // the form's layout is at the form's scale, at that size, so the
    // pieces meet as drawn.
    for (const FormLayout::Place& place : FormLayout::kPlaces) {
        if (place.kind != FormLayout::Kind::FramePiece && place.kind != FormLayout::Kind::List &&
            place.kind != FormLayout::Kind::VideoArea)
            continue;
        const wxWindow* control = Form().FindWindow(place.id);
        ASSERT_NE(control, nullptr) << "no control " << place.id;
        const wxRect wanted = FormLayout::ScaledPlace(place, Form().Scale());
        EXPECT_EQ(control->GetRect(), wanted)
            << "control " << place.id << " at " << control->GetRect().x << "," << control->GetRect().y << " "
            << control->GetRect().width << "x" << control->GetRect().height << ", not " << wanted.x << ","
            << wanted.y << " " << wanted.width << "x" << wanted.height;
    }

    CSkinButton* photo = Form().PhotoButton();
    ClickAt(photo, wxPoint(photo->GetClientSize().x / 2, photo->GetClientSize().y / 2));
    EXPECT_TRUE(WaitFor(
        [this] {
            return Form().Strip()->GetCount() == 1 && !std::filesystem::is_empty(pictureFolder_);
        },
        5000))
        << "the click on Photo took no picture";
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreenTest,
                         testing::Values(SmallScreenCase{"1024x600", {1024, 600}, 0},
                                         SmallScreenCase{"1280x720_Panel", {1280, 720}, 30},
                                         SmallScreenCase{"800x600", {800, 600}, 0}),
                         CaseName());

} // namespace

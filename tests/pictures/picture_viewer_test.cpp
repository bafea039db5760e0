// The picture viewer on real files in a temporary save folder, with the file
// names fed as the strip would give them: layout, stepping with wrap-around,
// the 640 x 480 squeeze, files gone from disk, Print and the ways out.
#include "pictures/picture_viewer_dialog.h"

#include "base/message_box.h"
#include "base/folder_text.h"
#include "controls/skin_button.h"
#include "controls/window_frame.h"
#include "pictures/picture_area.h"
#include "pictures/picture_constants.h"
#include "pictures/picture_jpeg.h"
#include "pictures/picture_names.h"
#include "pictures/picture_print_hook.h"
#include "resources/resource_store.h"

#include "picture_test_util.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>

using namespace PictureConst;

namespace {

// Stands in for the strip's name list: a plain vector behind IPictureNames, so each test decides
// exactly which names the viewer sees, and how many.
struct FakeNames : IPictureNames {
    std::vector<std::string> names;
    int GetItemCount() const override { return static_cast<int>(names.size()); }
    std::string GetItemText(int index) const override
    {
        // Indexes out of range, negative or past the end, give an empty name instead of failing;
        // LoadsThatFailEarly relies on this when it loads index 5 of a one-name list.
        return index >= 0 && index < GetItemCount() ? names[index] : std::string();
    }
};

// Bgr holds blue first, so kRed is {0, 0, 255} and kBlue is {255, 0, 0}.
const Bgr kRed{0, 0, 255}, kGreen{0, 255, 0}, kBlue{255, 0, 0};

// A 1024 x 768 picture of 64 x 64 squares, each with its own colour, so that
// which source pixel a squeezed pixel came from shows despite JPEG's losses.
Bgr SquareColour(int x, int top) { return Bgr{(x / 64) * 16, (top / 64) * 20, 128}; }

// Each test writes JPEG files into folder_, lists them in names_ and opens a viewer; SetUp swaps
// the message box and the printer for recorders and TearDown puts them back, so no box pops up and
// nothing reaches a printer.
class PictureViewerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // saveFolder_ is the program's folder setting, written through SetFolderText; the viewer
        // reads it through SaveFolder(), not folder_, so a test can move the setting away from
        // where the files are.
        folder_ = MakeTempFolder("viewer");
        ASSERT_TRUE(SetFolderText(saveFolder_, wxString::FromUTF8(folder_)));
        // Records every message the viewer shows and checks that each carries the program's
        // caption and the exclamation icon; the hook it replaces is kept for TearDown.
        previousHook_ = SetMessageHook([this](const std::string& text, const std::string& caption, MessageIcon icon) {
            messages_.push_back(text);
            EXPECT_EQ("Morfello", caption);
            EXPECT_EQ(MessageIcon::Exclamation, icon);
        });
        // The replacement printer keeps the owner window and a copy of the picture and always
        // answers Printed.
        previousPrint_ = SetPicturePrintFunction([this](wxWindow* owner, const CPicture& picture) {
            printedOwners_.push_back(owner);
            printed_.push_back(picture);
            return PrintResult::Printed;
        });
    }
    void TearDown() override
    {
        // Restoring both hooks keeps the recorders, which capture this, from outliving the
        // fixture.
        SetMessageHook(previousHook_);
        SetPicturePrintFunction(previousPrint_);
    }

    // Saves a picture under name and lists it as the strip would.
    void AddPicture(const std::string& name, const CPicture& picture)
    {
        // If encoding fails, the assertion leaves this helper before the name is listed, so names_
        // names only files that were written.
        ASSERT_TRUE(EncodeJpegFile(folder_ + "/" + name, picture));
        names_.names.push_back(name);
    }
    void AddPlain(const std::string& name, Bgr colour, int width = 64, int height = 48)
    {
        AddPicture(name, MakePlainPicture(width, height, colour));
    }

    // The colour the picture area shows at x, y (from the top left).
    static Bgr ShownColour(CPictureViewerDialog& dialog, int x, int y)
    {
        // Reads the bitmap the picture area holds, not the screen, so the check works without the
        // dialog being shown.
        const wxImage image = dialog.GetPictureArea()->GetBitmap().ConvertToImage();
        // No image channel can be -1, so a missing bitmap shows plainly in the failure text.
        if (!image.IsOk())
            return Bgr{-1, -1, -1};
        return Bgr{image.GetBlue(x, y), image.GetGreen(x, y), image.GetRed(x, y)};
    }

    static void Click(CPictureViewerDialog& dialog, int id)
    {
        CSkinButton* button = dialog.GetButton(id);
        // The assertion ends only this helper; the calling test goes on and fails at its later
        // checks instead.
        ASSERT_NE(nullptr, button);
        // The event carries the button's id and has the button as its object, and is processed by
        // the button's own handler, from where a command event travels up to the dialog.
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    // Where the viewer is told the pictures are: the program's setting.
    SaveFolderSource SaveFolder()
    {
        // The lambda reads saveFolder_ each time it is called, so a later SetFolderText takes
        // effect on the next Load.
        return [this] { return saveFolder_; };
    }

    std::string folder_;
    std::string saveFolder_;
    // Load gets it by pointer; it lives in the fixture, so it outlives every dialog a test makes.
    FakeNames names_;
    std::vector<std::string> messages_;
    std::vector<wxWindow*> printedOwners_;
    std::vector<CPicture> printed_;
    MessageHook previousHook_;
    PicturePrintFunction previousPrint_;
};

} // namespace

TEST_F(PictureViewerTest, LayoutOfTheDialogAndItsButtons)
{
    CPictureViewerDialog dialog(nullptr, SaveFolder());
    // 648 = 4 + 640 + 4: the area at x 4 leaves four pixels on each side, and the 76 rows below
    // the picture hold the buttons.
    EXPECT_EQ(wxSize(648, 556), dialog.GetClientSize());
    EXPECT_EQ("Viewing picture", dialog.GetTitle());
    EXPECT_FALSE(dialog.HasFlag(wxSYSTEM_MENU) || dialog.HasFlag(wxCLOSE_BOX)) << "no system menu";
    EXPECT_EQ(*wxBLACK, dialog.GetBackgroundColour());
    EXPECT_EQ(wxRect(4, 0, 640, 480), dialog.GetPictureArea()->GetRect());
    EXPECT_EQ(kViewerPictureId, dialog.GetPictureArea()->GetId());

    struct Expected {
        int id;
        wxRect rect;
        int normal, hover, pressed; // bitmap ids
    };
    // For each button, its place and the resource ids of its normal, hover and pressed bitmaps;
    // Print's ids are not in look order (hover 349 comes before normal 350).
    for (const Expected& e : {Expected{kViewerCloseId, wxRect(293, 486, 67, 61), 220, 221, 222},
                              Expected{kViewerPrevId, wxRect(473, 495, 57, 41), 223, 224, 225},
                              Expected{kViewerNextId, wxRect(560, 495, 60, 41), 226, 227, 228},
                              Expected{kViewerPrintId, wxRect(80, 495, 55, 45), 350, 349, 351},
                              Expected{kViewerDeleteId, wxRect(150, 495, 62, 45), 352, 353, 354}}) {
        CSkinButton* button = dialog.GetButton(e.id);
        ASSERT_NE(nullptr, button) << e.id;
        EXPECT_EQ(e.rect, button->GetRect()) << e.id;
        EXPECT_EQ(*wxBLACK, button->GetShownBackgroundColour()) << e.id;
        const std::pair<CSkinButton::Look, int> looks[] = {
            {CSkinButton::Look::Normal, e.normal}, {CSkinButton::Look::Hover, e.hover}, {CSkinButton::Look::Pressed, e.pressed}};
        for (const auto& [look, id] : looks) {
            const wxImage shown = button->GetLookBitmap(look).ConvertToImage();
            const wxImage resource = LoadImageResource(id);
            ASSERT_TRUE(shown.IsOk() && resource.IsOk()) << e.id << " " << id;
            EXPECT_EQ(resource.GetSize(), shown.GetSize()) << id;
            // Compares the raw RGB bytes, width times height times three, so the button must show
            // the resource pixel for pixel, not merely a bitmap of the same size.
            EXPECT_EQ(0, memcmp(resource.GetData(), shown.GetData(), resource.GetWidth() * resource.GetHeight() * 3))
                << "button " << e.id << " shows bitmap " << id;
        }
    }
}

// Turns the event loop for a while: a window manager frames a window after it
// shows.
void LetTheDesktopSettle()
{
    // Waits one second of clock time and handles pending events every 10 ms, instead of yielding a
    // fixed number of times.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    while (std::chrono::steady_clock::now() < until) {
        wxYield();
        wxMilliSleep(10);
    }
}

// Shown on the desktop, with whatever frame a window manager puts around it,
// the viewer stands in the middle of the window it was opened from, and its
// picture area in the middle of its inside.
TEST_F(PictureViewerTest, ShownInTheMiddleOfItsOwnerWithThePictureInTheMiddle)
{
    // The owner, 827 x 688, is larger than the viewer, so centring on it puts the viewer well away
    // from the owner's corner.
    auto* owner = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(40, 30), wxSize(827, 688));
    owner->Show();
    LetTheDesktopSettle();
    {
        // The dialog lives in its own block, so it is gone before owner->Destroy() runs.
        CPictureViewerDialog dialog(owner, SaveFolder());
        dialog.Show();
        LetTheDesktopSettle();
        ASSERT_TRUE(dialog.IsShownOnScreen());
        const wxSize inside = dialog.GetClientSize();
        const wxRect area = dialog.GetPictureArea()->GetRect();
        EXPECT_EQ(wxSize(648, 556), inside);
        EXPECT_EQ(wxSize(640, 480), area.GetSize());
        // inside.x is the client width and GetRight() the last column, so the right gap is 648 -
        // 643 - 1 = 4, the same as the left gap of 4.
        EXPECT_NEAR(area.x, inside.x - area.GetRight() - 1, 1) << "left and right of the picture";

        // The centres are compared as doubles, so an odd size whose centre falls on a half pixel
        // still matches within one pixel.
        const wxRect outer = OuterRect(dialog);
        const wxRect ownerOuter = OuterRect(*owner);
        EXPECT_GE(outer.width, inside.x);
        EXPECT_NEAR(outer.x + outer.width / 2.0, ownerOuter.x + ownerOuter.width / 2.0, 1.0);
        EXPECT_NEAR(outer.y + outer.height / 2.0, ownerOuter.y + ownerOuter.height / 2.0, 1.0)
            << "viewer " << outer.y << "+" << outer.height << ", owner " << ownerOuter.y << "+" << ownerOuter.height;
        dialog.Hide();
    }
    owner->Destroy();
}

TEST_F(PictureViewerTest, ShowsTheChosenPictureWithItsPositionInTheTitle)
{
    // At 640 x 480 each picture fits the area exactly, so no squeezing takes part.
    AddPlain("1.jpg", kRed, 640, 480);
    AddPlain("2.jpg", kGreen, 640, 480);
    AddPlain("3.jpg", kBlue, 640, 480);
    CPictureViewerDialog dialog(nullptr, SaveFolder());
    // Load takes a zero-based index and the title counts from one, so index 1 becomes "picture 2
    // of 3".
    ASSERT_TRUE(dialog.Load(1, &names_));
    dialog.InitDialog(); // as ShowModal does
    EXPECT_EQ("Viewing picture 2 of 3", dialog.GetTitle());
    EXPECT_TRUE(Near(kGreen, ShownColour(dialog, 320, 240)));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(PictureViewerTest, PrevAndNextWrapAroundBothEnds)
{
    AddPlain("1.jpg", kRed);
    AddPlain("2.jpg", kGreen);
    AddPlain("3.jpg", kBlue);
    CPictureViewerDialog dialog(nullptr, SaveFolder());
    ASSERT_TRUE(dialog.Load(0, &names_));
    dialog.InitDialog();

    struct Step {
        int button;
        int index;
        Bgr colour;
    };
    // From index 0, Prev wraps to the last picture (2), Next wraps back to 0, two more Nexts reach
    // 2 and Prev steps back to 1.
    for (const Step& step : {Step{kViewerPrevId, 2, kBlue}, Step{kViewerNextId, 0, kRed},
                             Step{kViewerNextId, 1, kGreen}, Step{kViewerNextId, 2, kBlue},
                             Step{kViewerPrevId, 1, kGreen}}) {
        Click(dialog, step.button);
        EXPECT_EQ(step.index, dialog.GetCurrentIndex());
        EXPECT_EQ(wxString::Format("Viewing picture %d of 3", step.index + 1), dialog.GetTitle());
        EXPECT_TRUE(Near(step.colour, ShownColour(dialog, 10, 10))) << ToText(ShownColour(dialog, 10, 10));
    }
    EXPECT_TRUE(messages_.empty());
}

TEST_F(PictureViewerTest, WithOnePicturePrevAndNextReloadIt)
{
    AddPlain("1.jpg", kRed);
    CPictureViewerDialog dialog(nullptr, SaveFolder());
    ASSERT_TRUE(dialog.Load(0, &names_));
    dialog.InitDialog();
    // Rewrites the file under the same name after loading, so only a fresh read can show green.
    ASSERT_TRUE(EncodeJpegFile(folder_ + "/1.jpg", MakePlainPicture(64, 48, kGreen))); // changed on disk
    // With one picture, Next and Prev both land on index 0 again, yet each one reads the file
    // anew.
    Click(dialog, kViewerNextId);
    EXPECT_EQ(0, dialog.GetCurrentIndex());
    EXPECT_TRUE(Near(kGreen, ShownColour(dialog, 10, 10))) << "read again from the file";
    ASSERT_TRUE(EncodeJpegFile(folder_ + "/1.jpg", MakePlainPicture(64, 48, kBlue)));
    Click(dialog, kViewerPrevId);
    EXPECT_EQ(0, dialog.GetCurrentIndex());
    EXPECT_EQ("Viewing picture 1 of 1", dialog.GetTitle());
    EXPECT_TRUE(Near(kBlue, ShownColour(dialog, 10, 10)));
}

TEST_F(PictureViewerTest, LargePicturesAreSqueezedToTheArea)
{
    AddPicture("full.jpg", MakeFilledPicture(1024, 768, SquareColour));
    CPictureViewerDialog dialog(nullptr, SaveFolder());
    ASSERT_TRUE(dialog.Load(0, &names_));
    dialog.InitDialog();
    const CPicture& held = dialog.GetPicture();
    // ASSERT so that the pixel loop below never reads outside a smaller picture.
    ASSERT_EQ(640, held.Width());
    ASSERT_EQ(480, held.Height());
    EXPECT_EQ(24, held.header.bitCount);
    // 640 x 480 pixels at three bytes each, and nothing more held.
    EXPECT_EQ(921600u, held.pixels.size());
    EXPECT_EQ(wxSize(640, 480), dialog.GetPictureArea()->GetBitmap().GetSize());
    // 1024 -> 640 and 768 -> 480 both scale by 0.625: destination pixel i
    // comes from source pixel trunc(1.6 i + 0.5). Memory rows run from the
    // bottom, so shown row y comes from source row 767 - trunc(1.6 (479 - y) + 0.5).
    for (int x : {5, 100, 333, 630})
        for (int y : {5, 200, 470}) {
            // For example, x 100 and y 5 give sx = trunc(160.5) = 160 and sy = 767 - trunc(758.9)
            // = 9, the square with blue 32 and green 0; a tolerance of 6 lies under the steps of
            // 16 and 20 between neighbouring squares, so a pixel taken from the wrong square
            // fails.
            const int sx = static_cast<int>(1.6 * x + 0.5);
            const int sy = 767 - static_cast<int>(1.6 * (479 - y) + 0.5);
            EXPECT_TRUE(Near(SquareColour(sx, sy), ShownColour(dialog, x, y), 6))
                << x << "," << y << ": " << ToText(ShownColour(dialog, x, y));
        }
}

TEST_F(PictureViewerTest, SmallerPicturesKeepTheirSize)
{
    // A gradient instead of a plain colour, so that any resampling at 640 x 480 would change
    // bytes.
    const CPicture exact = MakeGradientPicture(640, 480);
    AddPicture("exact.jpg", exact);
    AddPlain("small.jpg", kGreen, 320, 240);
    // Listed directly, not through AddPicture, because this file is copied from a fixture rather
    // than encoded here.
    names_.names.push_back("grey.jpg"); // a grey file put in place by hand
    WriteBytes(folder_ + "/grey.jpg", ReadBytes(FixturePath("white_over_black_grey.jpg")));

    CPictureViewerDialog dialog(nullptr, SaveFolder());
    ASSERT_TRUE(dialog.Load(0, &names_));
    CPicture fromFile;
    ASSERT_TRUE(DecodeJpegFile(folder_ + "/exact.jpg", fromFile));
    // Compared byte for byte with a fresh decode of the same file, so a picture that already fits
    // must come through untouched.
    EXPECT_EQ(fromFile.pixels, dialog.GetPicture().pixels) << "640 x 480 is shown unchanged";

    // Without a name list, Load uses the list given to the earlier call.
    ASSERT_TRUE(dialog.Load(1));
    dialog.InitDialog();
    EXPECT_EQ(wxSize(320, 240), dialog.GetPictureArea()->GetBitmap().GetSize()) << "at the area's top left";

    ASSERT_TRUE(dialog.Load(2));
    // The fixture keeps its own small width, since it is narrower than the area.
    EXPECT_EQ(5, dialog.GetPicture().Width());
    EXPECT_EQ(24, dialog.GetPicture().header.bitCount) << "held in colour, like the program's own pictures";
    EXPECT_TRUE(messages_.empty());
}

// A file deleted (or spoilt) on disk after it was taken: reported when stepped
// onto; the picture shown before stays, the title moves on, Print does nothing.
TEST_F(PictureViewerTest, AFileGoneFromDiskIsReported)
{
    AddPlain("1.jpg", kRed);
    AddPlain("2.jpg", kGreen);
    AddPlain("3.jpg", kBlue);
    CPictureViewerDialog dialog(nullptr, SaveFolder());
    ASSERT_TRUE(dialog.Load(0, &names_));
    dialog.InitDialog();
    ASSERT_EQ(0, unlink((folder_ + "/2.jpg").c_str()));

    Click(dialog, kViewerNextId);
    // The failed step still moves the index: the title reads 2 of 3 while no picture is held.
    ASSERT_EQ(std::vector<std::string>{"Error loading image file! Does the file exist on disk?"}, messages_);
    EXPECT_FALSE(dialog.HasPicture());
    EXPECT_EQ("Viewing picture 2 of 3", dialog.GetTitle());
    EXPECT_TRUE(Near(kRed, ShownColour(dialog, 10, 10))) << "the previous picture stays on screen";
    // With no picture held, Print hands nothing to the print function.
    Click(dialog, kViewerPrintId);
    EXPECT_TRUE(printed_.empty());

    // From index 1 the step goes to 3.jpg, which loads, so a failed load leaves nothing behind
    // that blocks the next one.
    Click(dialog, kViewerNextId); // the next step tries afresh
    EXPECT_TRUE(dialog.HasPicture());
    EXPECT_TRUE(Near(kBlue, ShownColour(dialog, 10, 10)));

    // Damaged and CMYK files get the same message.
    WriteBytes(folder_ + "/1.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16});
    // Next from index 2 wraps to 0, which is the file just damaged, so a second message is
    // expected.
    Click(dialog, kViewerNextId);
    EXPECT_EQ(2u, messages_.size());
    WriteBytes(folder_ + "/1.jpg", ReadBytes(FixturePath("red_over_blue_cmyk.jpg")));
    // Loaded directly, without stepping; the CMYK file also fails, with one more message.
    EXPECT_FALSE(dialog.Load(0));
    EXPECT_EQ(3u, messages_.size());
}

TEST_F(PictureViewerTest, PicturesAreLookedForInTheCurrentSaveFolder)
{
    AddPlain("1.jpg", kRed);
    CPictureViewerDialog dialog(nullptr, SaveFolder());
    ASSERT_TRUE(dialog.Load(0, &names_));
    // The files stay in folder_ while the setting now names a new empty folder; Load follows the
    // setting and so fails.
    ASSERT_TRUE(SetFolderText(saveFolder_, wxString::FromUTF8(MakeTempFolder("moved"))));
    EXPECT_FALSE(dialog.Load(0));
    EXPECT_EQ(std::vector<std::string>{kErrorFileMissing}, messages_);
}

TEST_F(PictureViewerTest, LoadsThatFailEarly)
{
    CPictureViewerDialog dialog(nullptr, SaveFolder());
    // No list has been given yet, so there is no name to look up, and no message.
    EXPECT_FALSE(dialog.Load(0)) << "no names yet";
    names_.names = {""};
    // A negative index is refused before any name is read, again silently.
    EXPECT_FALSE(dialog.Load(-1, &names_));
    EXPECT_TRUE(messages_.empty()) << "neither says anything";
    // An empty name is reported, unlike the two cases above.
    EXPECT_FALSE(dialog.Load(0, &names_));
    EXPECT_EQ(std::vector<std::string>{"Error loading image file! Unknown file name."}, messages_);
    // FakeNames gives an empty name past the end, so this takes the same path as index 0 did.
    EXPECT_FALSE(dialog.Load(5)) << "past the end of the list: no name either";
    EXPECT_EQ(2u, messages_.size());
}

TEST_F(PictureViewerTest, PrintHandsThePictureOnViewToThePrinter)
{
    // A 1024 x 768 source, so that the printed picture can be told apart from the file's own size.
    AddPicture("full.jpg", MakeFilledPicture(1024, 768, SquareColour));
    CPictureViewerDialog dialog(nullptr, SaveFolder());
    ASSERT_TRUE(dialog.Load(0, &names_));
    Click(dialog, kViewerPrintId);
    ASSERT_EQ(1u, printed_.size());
    // The owner handed to the print function is the viewer itself, not its parent, which is
    // nullptr here.
    EXPECT_EQ(&dialog, printedOwners_[0]) << "the dialog owns the printing";
    EXPECT_EQ(640, printed_[0].Width());
    // The printed pixels are the ones the viewer holds after squeezing, 640 wide, not the file's
    // 1024.
    EXPECT_EQ(dialog.GetPicture().pixels, printed_[0].pixels);
}

// However the dialog ends, it holds no picture afterwards.
TEST_F(PictureViewerTest, CloseEscapeAndEnterEndTheDialog)
{
    AddPlain("1.jpg", kRed);
    struct Way {
        const char* what;
        std::function<void(CPictureViewerDialog&)> end;
        int code;
    };
    // Builds an ending that sends a key press as wxEVT_CHAR_HOOK straight to the dialog's own
    // handler.
    const auto key = [](int code) {
        return [code](CPictureViewerDialog& dialog) {
            wxKeyEvent press(wxEVT_CHAR_HOOK);
            press.m_keyCode = code;
            press.SetEventObject(&dialog);
            dialog.GetEventHandler()->ProcessEvent(press);
        };
    };
    // Close and Esc end with wxID_CANCEL, Enter with wxID_OK; each way gets a fresh dialog loaded
    // with 1.jpg.
    for (const Way& way : {Way{"Close", [](CPictureViewerDialog& d) { Click(d, kViewerCloseId); }, wxID_CANCEL},
                           Way{"Esc", key(WXK_ESCAPE), wxID_CANCEL}, Way{"Enter", key(WXK_RETURN), wxID_OK}}) {
        CPictureViewerDialog dialog(nullptr, SaveFolder());
        ASSERT_TRUE(dialog.Load(0, &names_));
        bool shown = false;
        // CallAfter runs once the event loop of ShowModal is going, so the ending acts on the
        // modal dialog and ShowModal returns its code; shown confirms that the dialog was visible
        // at that point.
        dialog.CallAfter([&] {
            shown = dialog.IsShown();
            way.end(dialog);
        });
        EXPECT_EQ(way.code, dialog.ShowModal()) << way.what;
        EXPECT_TRUE(shown) << way.what;
        // Whatever code it ends with, the dialog has let go of the picture.
        EXPECT_FALSE(dialog.HasPicture()) << way.what;
    }
}

TEST_F(PictureViewerTest, NamesComeFromAnyListWithItemTexts)
{
    struct List {
        int GetItemCount() const { return 2; }
        // Returns wxString, not std::string, and the second name for any index other than 0.
        wxString GetItemText(int index) const { return index == 0 ? wxString("1700000000.jpg") : wxString::FromUTF8("bild-\xc3\xa4.jpg"); }
    } list;
    // CListPictureNames wraps any type with these two members and hands out the texts as UTF-8
    // std::string.
    const CListPictureNames<List> names(list);
    EXPECT_EQ(2, names.GetItemCount());
    EXPECT_EQ("1700000000.jpg", names.GetItemText(0));
    EXPECT_EQ("bild-\xc3\xa4.jpg", names.GetItemText(1)) << "file names as UTF-8";
    // List itself would answer index 2 with the second name, so the empty text shows that the
    // wrapper checks the index against GetItemCount.
    EXPECT_EQ("", names.GetItemText(2));
}

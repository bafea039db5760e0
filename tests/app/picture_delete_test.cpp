// Deleting pictures from the viewer, as a user does it: the Delete button and
// the Delete key, through real pointer and key input. Pictures go to the
// desktop's trash, leave the strip, and the viewer goes on with the next one.
#include "main_window_fixture.h"

#include "app/main_form_view.h"
#include "controls/no_scroll_list_ctrl.h"
#include "controls/skin_button.h"
#include "controls/skin_scroll_bar.h"
#include "pictures/picture_constants.h"
#include "pictures/picture_viewer_dialog.h"
#include "pictures/saved_picture_strip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class PictureDeleteTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        StoreSettings();
        ASSERT_TRUE(Open(PortraitCamera()));
        GoLive();
    }

    void TakePictures(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame().View().Unfreeze();
            ASSERT_TRUE(WaitFor([this] { return Form().PhotoButton()->IsEnabled(); }, 4000));
            PressKey(' ');
            // A new second for the next name, so that the names sort as taken.
            PumpEvents(1100);
        }
    }

    std::vector<std::string> StripLabels()
    {
        std::vector<std::string> labels;
        for (int i = 0; i < Form().PictureStrip()->GetItemCount(); ++i)
            labels.push_back(Form().PictureStrip()->GetItemText(i).utf8_string());
        return labels;
    }

    static std::string Trash()
    {
        const char* data = std::getenv("XDG_DATA_HOME");
        return std::string(data ? data : "") + "/Trash/files";
    }
};

TEST_F(PictureDeleteTest, RealInputDeleteSendsPicturesToTheTrashAndShowsTheNext)
{
    TakePictures(3);
    const std::vector<std::string> taken = StripLabels();
    ASSERT_EQ(taken.size(), 3u);
    ASSERT_EQ(FolderNames(pictureFolder_), taken);

    // The viewer as a double click opens it, shown without a modal loop so
    // that the test can go on driving it.
    CPictureViewerDialog viewer(&Frame(), [this] { return Frame().Settings().SaveFolder(); });
    ASSERT_TRUE(viewer.Load(0, &Form().Strip()->Names()));
    viewer.Show();
    ASSERT_TRUE(WaitFor([&viewer] { return viewer.IsShownOnScreen(); }, 4000));
    PumpEvents(200);

    // The button: the first picture goes to the trash, the second shows.
    CSkinButton* button = viewer.GetButton(PictureConst::kViewerDeleteId);
    ASSERT_NE(button, nullptr);
    ClickAt(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
    ASSERT_TRUE(WaitFor([this] { return Form().PictureStrip()->GetItemCount() == 2; }, 4000));
    EXPECT_EQ(FolderNames(Trash()), std::vector<std::string>{taken[0]});
    EXPECT_EQ(FolderNames(pictureFolder_), (std::vector<std::string>{taken[1], taken[2]}));
    EXPECT_EQ(StripLabels(), (std::vector<std::string>{taken[1], taken[2]}));
    EXPECT_EQ(viewer.GetCurrentIndex(), 0);
    EXPECT_TRUE(viewer.HasPicture());
    EXPECT_EQ(viewer.GetTitle(), "Viewing picture 1 of 2");

    // A file already gone (deleted in the file manager) leaves the strip quietly.
    fs::remove(pictureFolder_ + "/" + taken[1]);
    PressKey(WXK_DELETE, &viewer);
    ASSERT_TRUE(WaitFor([this] { return Form().PictureStrip()->GetItemCount() == 1; }, 4000));
    EXPECT_EQ(StripLabels(), std::vector<std::string>{taken[2]});
    EXPECT_EQ(viewer.GetTitle(), "Viewing picture 1 of 1");
    EXPECT_TRUE(messages_.messages.empty());

    // The last one: the viewer closes.
    PressKey(WXK_DELETE, &viewer);
    ASSERT_TRUE(WaitFor([this] { return Form().PictureStrip()->GetItemCount() == 0; }, 4000));
    EXPECT_TRUE(WaitFor([&viewer] { return !viewer.IsShown(); }, 4000));
    EXPECT_FALSE(viewer.HasPicture());
    EXPECT_EQ(FolderNames(Trash()), (std::vector<std::string>{taken[0], taken[2]}));
    EXPECT_TRUE(FolderNames(pictureFolder_).empty());
    EXPECT_TRUE(messages_.messages.empty());
    EXPECT_FALSE(Form().StripScrollBar()->IsShown());
}

// A picture that cannot go to the trash stays, in the folder and the strip,
// and the message says why.
TEST_F(PictureDeleteTest, RealInputPictureThatCannotBeTrashedStaysAndIsReported)
{
    TakePictures(1);
    const std::vector<std::string> taken = StripLabels();
    ASSERT_EQ(taken.size(), 1u);
    // The trash cannot be made: a file stands where its folder would go.
    const char* data = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(data, nullptr);
    fs::remove_all(std::string(data) + "/Trash");
    std::ofstream(std::string(data) + "/Trash") << "in the way";

    CPictureViewerDialog viewer(&Frame(), [this] { return Frame().Settings().SaveFolder(); });
    ASSERT_TRUE(viewer.Load(0, &Form().Strip()->Names()));
    viewer.Show();
    ASSERT_TRUE(WaitFor([&viewer] { return viewer.IsShownOnScreen(); }, 4000));
    PressKey(WXK_DELETE, &viewer);

    ASSERT_TRUE(WaitFor([this] { return !messages_.messages.empty(); }, 4000));
    EXPECT_EQ(messages_.Texts()[0].rfind("Error deleting picture!\n", 0), 0u) << messages_.Texts()[0];
    EXPECT_NE(messages_.Texts()[0].find(taken[0]), std::string::npos) << messages_.Texts()[0];
    EXPECT_EQ(FolderNames(pictureFolder_), taken);
    EXPECT_EQ(StripLabels(), taken);
    EXPECT_TRUE(viewer.IsShown());
    fs::remove(std::string(data) + "/Trash");
}

} // namespace

// The help book when it cannot be had: the user is told which file was looked
// for and where, instead of nothing happening.
#include "app/help_book.h"
#include "fakes/message_recorder.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/filefn.h>
#include <wx/frame.h>

#include <fstream>
#include <string>

namespace {

// Runs the body with the working directory elsewhere: the build folder, where
// tests run, holds the book.
class HelpBookTest : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = wxGetCwd();
        folder_ = MakeTempFolder("help");
        ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(folder_)));
        owner_ = new wxFrame(nullptr, wxID_ANY, "owner");
    }
    void TearDown() override
    {
        owner_->Destroy();
        wxSetWorkingDirectory(previous_);
    }

    wxString previous_;
    std::string folder_;
    wxFrame* owner_ = nullptr;
};

} // namespace

TEST_F(HelpBookTest, AMissingBookIsReportedWithThePlacesLookedIn)
{
    CMessageRecorder messages;
    CHelpBook help(owner_);
    EXPECT_FALSE(help.DisplayContents());
    ASSERT_EQ(messages.messages.size(), 1u);
    const CMessageRecorder::Message& message = messages.messages[0];
    EXPECT_EQ(message.caption, "Morfello");
    EXPECT_NE(message.text.find("morfello.htb was not found"), std::string::npos) << message.text;
    // Beside the program (the test program here), and in this folder.
    EXPECT_NE(message.text.find(std::string(MORFELLO_BUILD_DIR) + "/tests/morfello.htb"), std::string::npos)
        << message.text;
    EXPECT_NE(message.text.find(folder_ + "/morfello.htb"), std::string::npos) << message.text;
    EXPECT_EQ(help.Controller().GetFrame(), nullptr) << "no empty viewer opened";
}

TEST_F(HelpBookTest, ADamagedBookIsReportedByItsPath)
{
    std::ofstream(folder_ + "/morfello.htb") << "not a zip archive";
    CMessageRecorder messages;
    CHelpBook help(owner_);
    EXPECT_FALSE(help.DisplayContents());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("morfello.htb cannot be read"), std::string::npos)
        << messages.messages[0].text;
}

// Text from outside the program that reaches a command or a path: folder
// names and links handed to the desktop's opener, an over-long folder in the
// settings file, and device names of any length and bytes. No shell ever
// sees any of it, and nothing is cut or overrun on the way.
#include "main_window_fixture.h"

#include "camera_list_pick.h"

#include "app/app_constants.h"
#include "app/camera_options_dialog.h"
#include "app/main_form_view.h"
#include "app/static_link.h"
#include "app/web_pages.h"
#include "capture/camera.h"
#include "capture/capture_constants.h"
#include "controls/skin_button.h"
#include "fake_desktop_opener.h"
#include "support/case_name.h"
#include "support/dialog_testing.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/filefn.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace AppConst;

namespace {

// What a shell would run if it saw the texts below.
constexpr const char* kShellMarker = "shell-ran";
const std::string kShellBait = std::string("$(touch ") + kShellMarker + ") `touch " + kShellMarker + "` ; touch " +
                               kShellMarker + " | touch " + kShellMarker + " && touch " + kShellMarker;

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Runs the rest of a test in a folder of its own, where anything a shell
// made of the bait would land.
class WorkingFolder {
public:
    WorkingFolder() : old_(wxGetCwd()), folder_(MakeTempFolder("cwd")) { wxSetWorkingDirectory(folder_); }
    ~WorkingFolder() { wxSetWorkingDirectory(old_); }
    const std::string& Path() const { return folder_; }

private:
    wxString old_;
    std::string folder_;
};

using OutsideInputTest = MainWindowTest;

// ---------------------------------------------------------------- folders

TEST_F(OutsideInputTest, SaveFolderOfAnyNameReachesTheOpenerAndTheDiskAsItIs)
{
    const std::string names[] = {
        "with  two spaces ",
        "quotes \"double\" and 'single' and \\backslash\\",
        kShellBait,
        "line\nbreak and\ttab",
        "printf %s%n%x%%",
        "glob * ? [ab] ~ ${HOME} $HOME",
        "\xc3\x9cml\xc3\xa4ute \xe2\x98\x83",
    };
    CFakeDesktopOpener opener;
    StoreSettings();
    ASSERT_TRUE(Open(PortraitCamera()));
    GoLive();
    const WorkingFolder here;
    std::size_t calls = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string folder = pictureFolder_ + "/" + name;
        ASSERT_TRUE(fs::create_directory(folder));
        ASSERT_TRUE(SetFolderText(Frame().Settings().Values().SaveFolder, wxString::FromUTF8(folder)));

        Command(kCmdOpenSavedImagesFolder);
        ASSERT_TRUE(opener.WaitForCalls(++calls));
        EXPECT_EQ(opener.Calls().back(), std::vector<std::string>{folder});

        // The picture lands in that folder, under its plain name.
        Frame().View().Unfreeze();
        ASSERT_TRUE(WaitFor([this] { return Form().PhotoButton()->IsEnabled(); }, 2000));
        PressKey(' ');
        // Written on the saver's thread under a hidden name and then renamed:
        // wait for the finished file, not the one still being written.
        const auto finished = [&] {
            const std::vector<std::string> now = Names(folder);
            return !now.empty() && now[0][0] != '.';
        };
        ASSERT_TRUE(WaitFor(finished, 5000));
        const std::vector<std::string> saved = Names(folder);
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0].size(), 14u) << saved[0]; // "<10 digits>.jpg"
    }
    EXPECT_TRUE(messages_.messages.empty());
    EXPECT_TRUE(Names(here.Path()).empty()) << "a shell ran";
}

// A SaveFolder of any length the system takes for a picture's path is used
// whole; a longer one is refused at start (cut short, it would name another
// folder) and the user's picture folder stands in.
struct LongFolderCase {
    const char* what;
    std::size_t bytes; // of the folder's path
    bool kept;
};

void PrintTo(const LongFolderCase& c, std::ostream* out) { *out << c.what; }

class LongSaveFolderTest : public MainWindowTest, public testing::WithParamInterface<LongFolderCase> {};

TEST_P(LongSaveFolderTest, FolderThatFitsIsUsedWholeAndALongerOneIsRefused)
{
    const LongFolderCase& c = GetParam();
    // A real folder whose path is exactly that long, in parts a file system takes.
    std::string folder = pictureFolder_;
    while (folder.size() < c.bytes)
        folder += "/" + std::string(std::min<std::size_t>(200, c.bytes - folder.size() - 1), 'd');
    ASSERT_EQ(folder.size(), c.bytes);
    ASSERT_TRUE(fs::create_directories(folder));
    fs::create_directories(fs::path(SettingsFilePath().utf8_string()).parent_path());
    std::ofstream(SettingsFilePath().utf8_string(), std::ios::binary)
        << "[Software/Zanthrop/Morfello]\nSaveFolder=" << folder << "\n";

    CFakeDesktopOpener opener;
    ASSERT_TRUE(Open(PortraitCamera()));
    GoLive();
    const std::string used = GetFolderText(Frame().Settings().Values().SaveFolder).utf8_string();
    if (c.kept) {
        EXPECT_EQ(used, folder);
    } else {
        EXPECT_FALSE(used.empty());
        EXPECT_NE(used.substr(0, pictureFolder_.size()), pictureFolder_);
    }
    EXPECT_EQ(GetFolderText(StoredSettings().SaveFolder).utf8_string(), used);

    Command(kCmdOpenSavedImagesFolder);
    ASSERT_TRUE(opener.WaitForCalls(1));
    EXPECT_EQ(opener.Calls()[0], std::vector<std::string>{used});
    if (c.kept) {
        PressKey(' ');
        EXPECT_TRUE(WaitFor([&] { return Names(folder).size() == 1u; }, 5000));
    }
    EXPECT_TRUE(messages_.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongSaveFolderTest,
                         testing::Values(LongFolderCase{"LongerThanAnOldFixedBuffer", 1000, true},
                                         LongFolderCase{"Longest", kMaxFolderBytes, true},
                                         LongFolderCase{"OneByteTooLong", kMaxFolderBytes + 1, false},
                                         LongFolderCase{"NoRoomForAName", PATH_MAX - 1, false}),
                         CaseName());

// ---------------------------------------------------------------- links

const std::string kAddresses[] = {
    "https://example.org/a page?q=\"x\"&r='y'#frag ment",
    "mailto:someone@example.org?subject=" + kShellBait,
    "https://example.org/line\nbreak\ttab",
    "https://example.org/%s%n%x",
    "--help",
};

TEST_F(OutsideInputTest, LinksReachTheOpenerAsTheyAre)
{
    CFakeDesktopOpener opener;
    const WorkingFolder here;
    wxDialog parent(nullptr, wxID_ANY, "links");
    std::size_t calls = 0;
    for (const std::string& address : kAddresses) {
        SCOPED_TRACE(address);
        // A hyperlink label of the About box ...
        auto* link = new CStaticLink(wxString::FromUTF8(address));
        link->Create(&parent, wxID_ANY, "link");
        link->FollowLink();
        ASSERT_TRUE(opener.WaitForCalls(++calls));
        EXPECT_EQ(opener.Calls().back(), std::vector<std::string>{address});
        EXPECT_TRUE(WaitFor([link] { return link->IsVisited(); }, 2000));

        // ... and the web page commands of the menu.
        OpenWebPage(address);
        ASSERT_TRUE(opener.WaitForCalls(++calls));
        EXPECT_EQ(opener.Calls().back(), std::vector<std::string>{address});
    }
    PumpEvents(200);
    EXPECT_TRUE(Names(here.Path()).empty()) << "a shell ran";
}

// ---------------------------------------------------------------- device names

TEST_F(OutsideInputTest, DeviceNamesOfAnyLengthAndBytesAreListedAndOpened)
{
    const std::size_t kept = CaptureConst::kDeviceNameBufferBytes - 1;
    // A two-byte character straddles the last byte the list keeps.
    const std::string longName = std::string(kept - 1, 'L') + "\xc3\xa9" + std::string(3000, 'M');
    struct Device {
        std::string name;
        const char* colour;
        std::string listed; // what the Camera Options list shows
    } devices[] = {
        {"Quoted \"Cam\" 'one'\nsecond line\tand tab", "ff0000", ""},
        {"Broken \xff\xfe UTF-8 \xc3 end", "00ff00", "Broken \xef\xbf\xbd\xef\xbf\xbd UTF-8 \xef\xbf\xbd end"},
        // Commas and semicolons aside: they separate the fake cameras' fields.
        {"$(touch x) `touch x` | && %s%n%x", "0000ff", ""},
        {longName, "ffff00", std::string(kept - 1, 'L')},
    };
    std::string cameras;
    for (Device& d : devices) {
        cameras += (cameras.empty() ? "" : ";") + FakeCamera(d.name, "YUY2@320x240", std::string("color=") + d.colour);
        if (d.listed.empty())
            d.listed = d.name;
    }
    StoreSettings();
    ASSERT_TRUE(Open(cameras));
    ASSERT_EQ(Frame().Camera()->DeviceCount(), 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Frame().Camera()->Device(row).name, devices[row].listed) << row;

    // The list shows every name; the camera with the broken name opens like any other.
    wxTEST_DIALOG(Command(kCmdCameraOptions), ExpectModalRun<CCameraOptionsDialog>([&](CCameraOptionsDialog* dialog) {
                      wxChoice* list = dialog->GetCameraList();
                      EXPECT_EQ(list->GetCount(), 4u);
                      for (unsigned row = 0; row < list->GetCount() && row < 4; ++row)
                          EXPECT_EQ(list->GetString(row).utf8_string(), devices[row].listed) << row;
                      PickCameraRow(*dialog, 1);
                      dialog->Accept();
                      return dialog->GetReturnCode();
                  }));
    GoLive();
    const std::uint8_t* pixel = Frame().FrameBuffer();
    EXPECT_GT(pixel[1], 200) << "green camera";
    EXPECT_LT(pixel[2], 60);
    EXPECT_TRUE(messages_.messages.empty());
    Close();
    EXPECT_EQ(StoredSettings().DeviceIdx, 1);
}

} // namespace

#include "app/folder_picker.h"
#include "base/user_folders.h"
#include "support/case_name.h"
#include "user_folders_fixture.h"

#include <wx/dirdlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <dlfcn.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using FolderPickerTest = UserFoldersTest;

TEST_F(FolderPickerTest, FolderTextIsResolvedAndMustFitAPath)
{
    const std::string home = TestHome();
    const std::string longest = "/" + std::string(kMaxFolderBytes - 1, 'x');
    struct Case {
        const char* what;
        std::string text;
        std::string folder; // after; "/before" when refused
    } cases[] = {
        {"absolute", "/a", "/a"},
        {"empty: the current directory", "", ""},
        {"home", "~", home},
        {"in the home folder", "~/Fotos/2024", home + "/Fotos/2024"},
        {"relative: from the home folder", "Fotos", home + "/Fotos"},
        {"tilde not first", "/srv/~", "/srv/~"},
        {"longest", longest, longest},
        {"one byte over", longest + "y", "/before"},
        {"two-byte character across the end", longest.substr(0, kMaxFolderBytes - 1) + "\xc3\xa9", "/before"},
        {"two-byte character at the end", longest.substr(0, kMaxFolderBytes - 2) + "\xc3\xa9",
         longest.substr(0, kMaxFolderBytes - 2) + "\xc3\xa9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string folder = "/before";

        EXPECT_EQ(SetFolderText(folder, wxString::FromUTF8(c.text)), c.folder != "/before");

        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(GetFolderText(folder).utf8_string(), c.folder);
    }
}

// A fresh home folder for each case, as a new account has it.
struct FreshHomeCase {
    const char* what;
    // Lays out the home (its config folder exists) before the lookup.
    void (*prepare)(const std::string& home);
    std::string folderBelowHome; // the default folder, below the home folder
    int makeError;              // what making it answers afterwards: 0 when it is a folder
};

void PrintTo(const FreshHomeCase& c, std::ostream* out) { *out << c.what; }

void WriteUserDirs(const std::string& home, const std::string& lines)
{
    std::ofstream(home + "/.config/user-dirs.dirs") << "# written by the desktop\n" << lines;
}

class FreshHome : public FolderPickerTest {
protected:
    void SetUp() override
    {
        FolderPickerTest::SetUp();
        home_ = MakeTempFolder("home");
        fs::create_directories(home_ + "/.config");
        setenv("HOME", home_.c_str(), 1);
        UseConfigHome(home_ + "/.config");
    }
    void TearDown() override
    {
        setenv("HOME", TestHome().c_str(), 1);
        FolderPickerTest::TearDown();
    }

    std::string home_;
};

class FreshHomeTest : public FreshHome, public testing::WithParamInterface<FreshHomeCase> {};

TEST_P(FreshHomeTest, DefaultFolderIsThePictureFolderNeverTheHomeFolder)
{
    const FreshHomeCase& c = GetParam();
    c.prepare(home_);
    std::string folder = "/before";

    EXPECT_TRUE(CFolderPicker(nullptr).GetDefaultFolder(folder));

    EXPECT_EQ(folder, home_ + "/" + c.folderBelowHome);
    EXPECT_EQ(MakeFolder(folder), c.makeError) << std::strerror(c.makeError);
}

INSTANTIATE_TEST_SUITE_P(
    Homes, FreshHomeTest,
    testing::Values(
        FreshHomeCase{"NoUserDirs", [](const std::string&) {}, "Pictures", 0},
        FreshHomeCase{"NoConfigFolder", [](const std::string& home) { fs::remove_all(home + "/.config"); },
                      "Pictures", 0},
        FreshHomeCase{"PicturesExists", [](const std::string& home) { fs::create_directory(home + "/Pictures"); },
                      "Pictures", 0},
        FreshHomeCase{"UserDirsNamesAMissingFolder",
                      [](const std::string& home) {
                          WriteUserDirs(home, "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                              "XDG_PICTURES_DIR=\"$HOME/Bilder/Kamera/\"\n");
                      },
                      "Bilder/Kamera", 0},
        FreshHomeCase{"UserDirsNamesAnAbsoluteFolder",
                      [](const std::string& home) {
                          WriteUserDirs(home, "XDG_PICTURES_DIR=\"" + home + "/abs\"\n");
                      },
                      "abs", 0},
        FreshHomeCase{"UserDirsWithQuotesInTheName",
                      [](const std::string& home) {
                          WriteUserDirs(home, "XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\" \\$x\"\n");
                      },
                      "My \"Pics\" $x", 0},
        FreshHomeCase{"UserDirsNamesTheHomeFolder",
                      [](const std::string& home) { WriteUserDirs(home, "XDG_PICTURES_DIR=\"$HOME/\"\n"); },
                      "Pictures", 0},
        FreshHomeCase{"UserDirsEntryNotUnderstood",
                      [](const std::string& home) { WriteUserDirs(home, "XDG_PICTURES_DIR=relative/path\n"); },
                      "Pictures", 0},
        FreshHomeCase{"PicturesIsAFile",
                      [](const std::string& home) { std::ofstream(home + "/Pictures") << "not a folder"; },
                      "Pictures", ENOTDIR},
        FreshHomeCase{"PicturesIsADanglingLink",
                      [](const std::string& home) {
                          fs::create_directory_symlink(home + "/unmounted/drive", home + "/Pictures");
                      },
                      "Pictures", ENOENT}),
    CaseName());

TEST_F(FreshHome, ADanglingLinkIsLeftAsItIs)
{
    fs::create_directory_symlink(home_ + "/unmounted", home_ + "/Pictures");
    std::string folder;
    CFolderPicker(nullptr).GetDefaultFolder(folder);
    EXPECT_TRUE(fs::is_symlink(home_ + "/Pictures"));
    EXPECT_FALSE(fs::exists(home_ + "/unmounted")) << "a folder made on a drive's mount point";
}

// The dialog is replaced by a script: what it was asked, and what it answers.
class BrowseTest : public FolderPickerTest {
protected:
    void Answer(bool chose, const std::string& chosen)
    {
        picker_.SetFolderDialog([this, chose, chosen](const FolderDialogRequest& request, wxString& result) {
            ++shown_;
            request_ = request;
            if (chose)
                result = wxString::FromUTF8(chosen);
            return chose;
        });
    }

    wxFrame owner_{nullptr, wxID_ANY, "owner"};
    CFolderPicker picker_{&owner_};
    FolderDialogRequest request_;
    int shown_ = 0;
};

TEST_F(BrowseTest, DialogStartsAtTheCurrentFolderAndOffersExistingFoldersOnly)
{
    Answer(false, "");
    std::string folder = "/srv/pict\xc3\xbcres";

    picker_.BrowseForFolder(folder, "Please select a destination folder for the converted file");

    ASSERT_EQ(shown_, 1);
    EXPECT_EQ(request_.owner, &owner_);
    EXPECT_EQ(request_.title, "Please select a destination folder for the converted file");
    EXPECT_EQ(request_.initialFolder.utf8_string(), "/srv/pict\xc3\xbcres");
    EXPECT_TRUE(request_.style & wxDD_DIR_MUST_EXIST);
}

TEST_F(BrowseTest, FolderChangesOnlyWhenAUsableFolderWasChosen)
{
    const std::string tooLong = "/" + std::string(kMaxFolderBytes, 'l');
    struct Case {
        const char* what;
        bool chose;
        std::string chosen;
        std::string after;
    } cases[] = {
        {"chosen", true, "/home/user/Fotos \xe2\x98\x83", "/home/user/Fotos \xe2\x98\x83"},
        {"cancelled", false, "", "/before"},
        {"accepted without a folder", true, "", "/before"},
        {"chosen but too long", true, tooLong, "/before"},
        {"typed from the home folder", true, "~/typed", TestHome() + "/typed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Answer(c.chose, c.chosen);
        std::string folder = "/before";

        picker_.BrowseForFolder(folder, "title");

        EXPECT_EQ(folder, c.after);
    }
}

// The GTK chooser's current selection. wx reads it only when the user accepts,
// and accepting before the chooser has loaded its folder trips a wx assertion,
// so the test waits for it. GTK is already loaded through wx; its headers are
// not needed for two calls.
std::string ChooserSelection(wxDirDialog& dialog)
{
    using GetFilename = char* (*)(void* chooser);
    using Free = void (*)(void* memory);
    static const auto getFilename =
        reinterpret_cast<GetFilename>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_filename"));
    static const auto gFree = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_free"));
    if (!getFilename || !gFree)
        return std::string();
    char* name = getFilename(dialog.GetHandle());
    std::string selection = name ? name : "";
    gFree(name);
    return selection;
}

// The desktop's own chooser, answered from a timer while it runs modally.
class RealDialogTest : public FolderPickerTest, private wxModalDialogHook {
protected:
    // Shows the dialog on `start`, waits until it shows a selection, then accepts
    // or cancels. Returns what ShowFolderDialog returned.
    bool Run(const std::string& start, bool accept, wxString& chosen)
    {
        Register();
        wxTimer answer;
        int polls = 0;
        answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            auto* dialog = wxDynamicCast(shown_, wxDirDialog);
            if (dialog)
                selection_ = ChooserSelection(*dialog);
            if (dialog && (!selection_.empty() || ++polls > 200)) {
                if (accept && !selection_.empty())
                    dialog->GTKOnAccept();
                else
                    dialog->GTKOnCancel();
            } else {
                answer.StartOnce(25);
            }
        });
        answer.StartOnce(25);
        FolderDialogRequest request;
        request.title = "title";
        request.initialFolder = wxString::FromUTF8(start);
        request.style = wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST;
        const bool chose = ShowFolderDialog(request, chosen);
        Unregister();
        return chose;
    }

    std::string selection_;

private:
    int Enter(wxDialog* dialog) override
    {
        shown_ = dialog;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { shown_ = nullptr; }

    wxDialog* shown_ = nullptr;
};

TEST_F(RealDialogTest, OpensOnTheGivenFolder)
{
    const std::string start = MakeTempFolder("start");
    fs::create_directories(start + "/inner");
    wxString chosen;

    EXPECT_TRUE(Run(start, true, chosen));

    EXPECT_EQ(selection_, start);
    EXPECT_EQ(chosen.utf8_string(), start);
}

TEST_F(RealDialogTest, CancelChoosesNothing)
{
    const std::string start = MakeTempFolder("start");
    wxString chosen = "unchanged";

    EXPECT_FALSE(Run(start, false, chosen));

    EXPECT_EQ(selection_, start);
    EXPECT_EQ(chosen, "unchanged");
}

} // namespace

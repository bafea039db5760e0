/*
 * Tests how the folder picker resolves and limits typed folder text, and how the default picture
 * and video folders are found in a fresh home from the desktop's user-dirs file, the environment
 * or a fallback below HOME. They also cover what the browse dialog is asked and when its answer
 * changes the folder, first with a scripted dialog and then with the real GTK chooser driven by a
 * timer. The fixtures change HOME and the XDG_*_DIR variables and put them back in TearDown, so
 * later tests see the usual test home.
 */
#include "app/folder_picker.h"
#include "base/user_folders.h"
#include "recording/video_folder.h"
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
#include <string>
#include <tuple>

namespace fs = std::filesystem;

namespace {

using FolderPickerTest = UserFoldersTest;

TEST_F(FolderPickerTest, FolderTextIsResolvedAndMustFitAPath)
{
    const std::string home = TestHome();
    // A slash plus kMaxFolderBytes - 1 'x' is exactly kMaxFolderBytes bytes, the longest text
    // accepted.
    const std::string longest = "/" + std::string(kMaxFolderBytes - 1, 'x');
    // The limit counts UTF-8 bytes: kMaxFolderBytes - 1 bytes plus a two-byte character make
    // kMaxFolderBytes + 1 and are refused, while kMaxFolderBytes - 2 plus two bytes fit exactly.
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

        // SetFolderText must report true exactly when it replaced "/before"; empty text is
        // accepted and stores "".
        EXPECT_EQ(SetFolderText(folder, wxString::FromUTF8(c.text)), c.folder != "/before");

        EXPECT_EQ(folder, c.folder);
        // GetFolderText shows the stored folder back unchanged, the empty one included.
        EXPECT_EQ(GetFolderText(folder).utf8_string(), c.folder);
    }
}

// A fresh home folder for each case, as a new account has it, and the
// default folder found there: the pictures' (through the folder picker) and
// the videos' (where recordings go) are found and made alike.
struct FolderKind {
    const char* name;
    const char* key;   // the desktop's name for it in user-dirs
    const char* inHome; // where it goes when the desktop names none
    // Returns the default folder for this kind, read after the case has prepared the home.
    std::string (*lookup)();
};

std::string PictureFolderFromThePicker()
{
    // Starts from "/before" so a lookup that writes nothing shows up as a wrong folder, not a
    // blank one.
    std::string folder = "/before";
    EXPECT_TRUE(CFolderPicker(nullptr).GetDefaultFolder(folder));
    return folder;
}

// Combine runs each of these kinds against every FreshHomeCase.
const FolderKind kFolderKinds[] = {
    {"Pictures", "XDG_PICTURES_DIR", "Pictures", &PictureFolderFromThePicker},
    {"Videos", "XDG_VIDEOS_DIR", "Videos", &MakeVideosFolder},
};

struct FreshHomeCase {
    const char* what;
    // Lays out the home (its config folder exists) before the lookup.
    void (*prepare)(const std::string& home, const FolderKind& kind);
    std::string folderBelowHome; // the default folder below the home folder; "" for the kind's own
    int makeError;               // what making it answers afterwards: 0 when it is a folder
};

// Replaces the whole file on each call; it needs the .config folder that SetUp makes.
void WriteUserDirs(const std::string& home, const std::string& lines)
{
    std::ofstream(home + "/.config/user-dirs.dirs") << "# written by the desktop\n" << lines;
}

// For example, Pictures with "\"$HOME/abs\"" gives the line XDG_PICTURES_DIR="$HOME/abs".
std::string Entry(const FolderKind& kind, const std::string& value)
{
    return std::string(kind.key) + "=" + value + "\n";
}

class FreshHome : public FolderPickerTest {
protected:
    // The base SetUp runs first, then HOME is pointed at a new empty temporary home so the lookups
    // resolve $HOME and "~" there.
    void SetUp() override
    {
        FolderPickerTest::SetUp();
        home_ = MakeTempFolder("home");
        fs::create_directories(home_ + "/.config");
        setenv("HOME", home_.c_str(), 1);
        UseConfigHome(home_ + "/.config");
    }
    // Cases may set each kind's variable, so all are unset; HOME goes back to TestHome() before
    // the base TearDown, which later tests such as the "~/typed" browse case rely on.
    void TearDown() override
    {
        for (const FolderKind& kind : kFolderKinds)
            unsetenv(kind.key);
        setenv("HOME", TestHome().c_str(), 1);
        FolderPickerTest::TearDown();
    }

    std::string home_;
};

class FreshHomeTest : public FreshHome,
                      public testing::WithParamInterface<std::tuple<FolderKind, FreshHomeCase>> {};

TEST_P(FreshHomeTest, DefaultFolderIsTheDesktopsNeverTheHomeFolder)
{
    const auto& [kind, c] = GetParam();
    c.prepare(home_, kind);

    // Runs only after prepare, so it sees the files, links and variables the case laid out.
    const std::string folder = kind.lookup();

    // Example: Videos with NoUserDirs expects home_ + "/Videos"; with UserDirsNamesAMissingFolder
    // it expects home_ + "/Eigene Dateien/Kamera".
    EXPECT_EQ(folder, home_ + "/" + (c.folderBelowHome.empty() ? kind.inHome : c.folderBelowHome));
    // The returned folder must be usable: 0 when it is or becomes a folder, otherwise the expected
    // errno, printed by name on failure.
    EXPECT_EQ(MakeFolder(folder), c.makeError) << std::strerror(c.makeError);
}

// The name generator gives test names such as Pictures_NoUserDirs.
INSTANTIATE_TEST_SUITE_P(
    Homes, FreshHomeTest,
    testing::Combine(
        testing::ValuesIn(kFolderKinds),
        testing::Values(
            FreshHomeCase{"NoUserDirs", [](const std::string&, const FolderKind&) {}, "", 0},
            FreshHomeCase{"NoConfigFolder",
                          [](const std::string& home, const FolderKind&) { fs::remove_all(home + "/.config"); }, "",
                          0},
            FreshHomeCase{"DefaultExists",
                          [](const std::string& home, const FolderKind& kind) {
                              fs::create_directory(home + "/" + kind.inHome);
                          },
                          "", 0},
            FreshHomeCase{"UserDirsNamesAMissingFolder",
                          [](const std::string& home, const FolderKind& kind) {
                              // The named folder does not exist and ends in a slash; the expected
                              // folder has no trailing slash.
                              WriteUserDirs(home, "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" +
                                                      Entry(kind, "\"$HOME/Eigene Dateien/Kamera/\""));
                          },
                          "Eigene Dateien/Kamera", 0},
            FreshHomeCase{"UserDirsNamesAnAbsoluteFolder",
                          [](const std::string& home, const FolderKind& kind) {
                              WriteUserDirs(home, Entry(kind, "\"" + home + "/abs\""));
                          },
                          "abs", 0},
            FreshHomeCase{"UserDirsWithQuotesInTheName",
                          [](const std::string& home, const FolderKind& kind) {
                              // The file holds backslash-escaped quotes and a dollar; the expected
                              // name has them unescaped and leaves $x unexpanded.
                              WriteUserDirs(home, Entry(kind, "\"$HOME/My \\\"Pics\\\" \\$x\""));
                          },
                          "My \"Pics\" $x", 0},
            FreshHomeCase{"UserDirsNamesTheHomeFolder",
                          [](const std::string& home, const FolderKind& kind) {
                              // An entry naming HOME itself is not taken; the kind's own folder
                              // below HOME is expected instead.
                              WriteUserDirs(home, Entry(kind, "\"$HOME/\""));
                          },
                          "", 0},
            FreshHomeCase{"UserDirsEntryNotUnderstood",
                          [](const std::string& home, const FolderKind& kind) {
                              // An unquoted relative value is ignored and the fallback below HOME
                              // is expected.
                              WriteUserDirs(home, Entry(kind, "relative/path"));
                          },
                          "", 0},
            FreshHomeCase{"EnvironmentNamesOneWhereUserDirsDoesNot",
                          [](const std::string& home, const FolderKind& kind) {
                              // The file exists but lacks this kind's key, so the environment
                              // variable supplies the folder.
                              WriteUserDirs(home, "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
                              setenv(kind.key, (home + "/from-env").c_str(), 1);
                          },
                          "from-env", 0},
            FreshHomeCase{"UserDirsWinsOverTheEnvironment",
                          [](const std::string& home, const FolderKind& kind) {
                              // With both set, the file's entry is expected.
                              WriteUserDirs(home, Entry(kind, "\"$HOME/from-file\""));
                              setenv(kind.key, (home + "/from-env").c_str(), 1);
                          },
                          "from-file", 0},
            FreshHomeCase{"DefaultIsAFile",
                          [](const std::string& home, const FolderKind& kind) {
                              // A regular file sits at the fallback path: the lookup still names
                              // it, and making it gives ENOTDIR.
                              std::ofstream(home + "/" + kind.inHome) << "not a folder";
                          },
                          "", ENOTDIR},
            FreshHomeCase{"DefaultIsADanglingLink",
                          [](const std::string& home, const FolderKind& kind) {
                              // A link to a missing target sits at the fallback path; making the
                              // folder then gives ENOENT.
                              fs::create_directory_symlink(home + "/unmounted/drive", home + "/" + kind.inHome);
                          },
                          "", ENOENT})),
    [](const testing::TestParamInfo<std::tuple<FolderKind, FreshHomeCase>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).what;
    });

TEST_F(FreshHome, ADanglingLinkIsLeftAsItIs)
{
    // The return value is not checked; only the link and its missing target are.
    fs::create_directory_symlink(home_ + "/unmounted", home_ + "/Pictures");
    std::string folder;
    CFolderPicker(nullptr).GetDefaultFolder(folder);
    EXPECT_TRUE(fs::is_symlink(home_ + "/Pictures"));
    EXPECT_FALSE(fs::exists(home_ + "/unmounted")) << "a folder made on a drive's mount point";
}

// The dialog is replaced by a script: what it was asked, and what it answers.
class BrowseTest : public FolderPickerTest {
protected:
    // Each call replaces the dialog with a script that counts showings and records the request;
    // the result is written only when chose is true, so an accepted empty answer leaves it empty.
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

    // Declared before picker_ so the frame exists when the picker takes its address and outlives
    // it on destruction.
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
    // The dialog must offer only folders that already exist.
    EXPECT_TRUE(request_.style & wxDD_DIR_MUST_EXIST);
}

TEST_F(BrowseTest, FolderChangesOnlyWhenAUsableFolderWasChosen)
{
    // One byte longer than the longest accepted text.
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
    // The same picker_ serves every case; Answer swaps in a new script before each run.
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
    // Looked up once per process in the libraries wx has already loaded; a null result makes the
    // selection empty, so the test waits out its polls and cancels.
    static const auto getFilename =
        reinterpret_cast<GetFilename>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_filename"));
    static const auto gFree = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_free"));
    if (!getFilename || !gFree)
        return std::string();
    // The dialog's native handle is passed as the chooser; g_free is safe on a null result.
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
        // The hook must be registered before the dialog is shown so Enter records it, and removed
        // after it closes.
        Register();
        wxTimer answer;
        int polls = 0;
        // Polls every 25 ms; it answers once a selection appears or after 200 polls (about 5
        // seconds), and accepts only with a selection.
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
                // The timer is one-shot, so each poll schedules the next.
                answer.StartOnce(25);
            }
        });
        // The first poll is scheduled before ShowFolderDialog blocks; its modal loop then delivers
        // the timer events.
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
    // Returning wxID_NONE lets the dialog be shown as usual while the test keeps a pointer to it.
    int Enter(wxDialog* dialog) override
    {
        shown_ = dialog;
        return wxID_NONE;
    }
    // Cleared on close so a late poll cannot touch a dialog that is gone.
    void Exit(wxDialog*) override { shown_ = nullptr; }

    wxDialog* shown_ = nullptr;
};

TEST_F(RealDialogTest, OpensOnTheGivenFolder)
{
    const std::string start = MakeTempFolder("start");
    // The start folder has a subfolder, so the chooser has something other than start it could
    // select.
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

    // Cancelling returns false and leaves chosen as it was, although the chooser still opened on
    // start.
    EXPECT_FALSE(Run(start, false, chosen));

    EXPECT_EQ(selection_, start);
    EXPECT_EQ(chosen, "unchanged");
}

} // namespace

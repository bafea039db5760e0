#include "app/folder_picker.h"
#include "user_folders_fixture.h"

#include <wx/dirdlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using FolderPickerTest = UserFoldersTest;

TEST_F(FolderPickerTest, FolderTextMustFitWithItsTerminator)
{
    const std::string x259(kFolderBufferBytes - 1, 'x');
    struct Case {
        const char* what;
        std::string text;
        bool fits;
    } cases[] = {
        {"short", "/a", true},
        {"empty", "", true},
        {"just fits", x259, true},
        {"one byte over", x259 + "y", false},
        {"two-byte character across the end", x259.substr(1) + "\xc3\xa9", false},
        {"two-byte character at the end", x259.substr(2) + "\xc3\xa9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FolderBuffer folder;
        std::memset(folder, '#', sizeof folder);
        std::strcpy(folder, "/before");

        EXPECT_EQ(SetFolderText(folder, wxString::FromUTF8(c.text)), c.fits);

        EXPECT_EQ(std::string(folder), c.fits ? c.text : "/before");
        EXPECT_EQ(GetFolderText(folder).utf8_string(), c.fits ? c.text : "/before");
    }
}

TEST_F(FolderPickerTest, DefaultFolderIsTheUsersPictureFolder)
{
    fs::create_directories(TestHome() + "/Bilder");
    SetPictureFolderEntry("Bilder");
    FolderBuffer folder = "/before";

    EXPECT_EQ(CFolderPicker(nullptr).GetDefaultFolder(folder), 0);

    EXPECT_EQ(std::string(folder), TestHome() + "/Bilder");
}

TEST_F(FolderPickerTest, DefaultFolderIsHomeWithoutAPictureFolder)
{
    FolderBuffer folder = "/before";

    EXPECT_EQ(CFolderPicker(nullptr).GetDefaultFolder(folder), 0);

    EXPECT_EQ(std::string(folder), TestHome());
}

TEST_F(FolderPickerTest, PictureFolderTooLongForTheBufferFails)
{
    const std::string below = std::string(200, 'a') + "/" + std::string(100, 'b');
    fs::create_directories(TestHome() + "/" + below);
    SetPictureFolderEntry(below);
    FolderBuffer folder = "/before";

    EXPECT_EQ(CFolderPicker(nullptr).GetDefaultFolder(folder), -1);

    EXPECT_STREQ(folder, "/before");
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
    FolderBuffer folder = "/srv/pict\xc3\xbcres";

    picker_.BrowseForFolder(folder, "Please select a destination folder for the converted file");

    ASSERT_EQ(shown_, 1);
    EXPECT_EQ(request_.owner, &owner_);
    EXPECT_EQ(request_.title, "Please select a destination folder for the converted file");
    EXPECT_EQ(request_.initialFolder.utf8_string(), "/srv/pict\xc3\xbcres");
    EXPECT_TRUE(request_.style & wxDD_DIR_MUST_EXIST);
}

TEST_F(BrowseTest, BufferChangesOnlyWhenAFittingFolderWasChosen)
{
    const std::string tooLong = "/" + std::string(kFolderBufferBytes, 'l');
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Answer(c.chose, c.chosen);
        FolderBuffer folder = "/before";

        picker_.BrowseForFolder(folder, "title");

        EXPECT_EQ(std::string(folder), c.after);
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

/*
 * Tests for the program's settings store. Loading fills every field of MorfelloSettings from the
 * settings file, or with the field's default where the file lacks or garbles a value, and saving
 * writes the fields back while keeping whatever else the file holds. Each test writes the file as
 * raw bytes, then loads with LoadSettings or saves with SaveSettings, and reads the result back
 * through the store or directly with wxFileConfig. UseDefaultSaveFolderIfEmpty is checked for
 * filling in the picture folder at start and storing it at once. Most tests end by requiring
 * log_.count to be zero.
 */
#include "app/folder_picker.h"
#include "app/program_settings.h"
#include "base/settings_store.h"
#include "user_folders_fixture.h"

#include <wx/fileconf.h>

#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

class SettingsStoreTest : public UserFoldersTest {
protected:
    // Settings as they are before anything is loaded, with every field off its default.
    static MorfelloSettings Scribbled()
    {
        MorfelloSettings settings;
        SetFolderText(settings.SaveFolder, "/scribbled");
        settings.DeviceIdx = 9;
        settings.PictureDelay = 9;
        settings.NoLogo = 9;
        settings.HighQuality = 9;
        settings.AutoFullScreen = 9;
        return settings;
    }

    static MorfelloSettings Loaded()
    {
        // Starting from the scribbled values shows that loading sets every field, including back
        // to its default when the file has no usable value; a field the load skipped would keep
        // its 9 and fail ExpectDefaults.
        MorfelloSettings settings = Scribbled();
        LoadSettings(settings);
        return settings;
    }

    static void ExpectDefaults(const MorfelloSettings& settings)
    {
        EXPECT_EQ(settings.SaveFolder, "");
        EXPECT_EQ(settings.DeviceIdx, 0);
        EXPECT_EQ(settings.PictureDelay, 0);
        EXPECT_EQ(settings.NoLogo, 0);
        EXPECT_EQ(settings.HighQuality, 0);
        EXPECT_EQ(settings.AutoFullScreen, 0);
    }

    static std::string Stored(const std::string& values)
    {
        // values is the body of the program's group, one key=value per line, and may itself open
        // further groups after it.
        return "[Software/Zanthrop/Morfello]\n" + values;
    }
};

TEST_F(SettingsStoreTest, FileIsNamedAfterTheProgramInTheConfigFolder)
{
    EXPECT_EQ(SettingsFilePath().utf8_string(), ConfigFile());
}

TEST_F(SettingsStoreTest, EmptyStoreGivesDefaultsAndWritesNothing)
{
    ExpectDefaults(Loaded());
    // Loading alone never creates the file, even when it finds nothing to load.
    EXPECT_FALSE(fs::exists(ConfigFile()));
    EXPECT_EQ(log_.count, 0) << log_.last;
}

TEST_F(SettingsStoreTest, FirstRunStoresThePictureFolderAtOnceWithoutAutoFullScreen)
{
    fs::create_directories(TestHome() + "/Fotos");
    SetPictureFolderEntry("Fotos");
    CProgramSettings settings(Loaded());
    CFolderPicker picker(nullptr);

    // With SaveFolder empty, the picture folder entry (Fotos, taken relative to the home folder)
    // becomes the save folder and is written to the store straight away.
    UseDefaultSaveFolderIfEmpty(settings, picker);

    EXPECT_EQ(settings.SaveFolder(), TestHome() + "/Fotos");
    wxFileConfig stored("", "", ConfigFile(), "", wxCONFIG_USE_LOCAL_FILE);
    stored.SetPath("/Software/Zanthrop/Morfello");
    EXPECT_EQ(stored.Read("SaveFolder", "").utf8_string(), TestHome() + "/Fotos");
    for (const char* name : {"DeviceIdx", "PictureDelay", "NoLogo", "HighQuality"})
        EXPECT_EQ(stored.Read(name, -1L), 0L) << name;
    EXPECT_FALSE(stored.HasEntry("AutoFullScreen"));
    // SaveFolder plus the four numeric fields; AutoFullScreen is not among the keys a save writes,
    // as the hand-set test below also shows.
    EXPECT_EQ(stored.GetNumberOfEntries(), 5u);
}

TEST_F(SettingsStoreTest, StoredFolderIsKeptAndNotRewrittenAtStart)
{
    WriteFile(ConfigFile(), Stored("SaveFolder=/srv/pictures\n"));
    CProgramSettings settings(Loaded());
    CFolderPicker picker(nullptr);

    UseDefaultSaveFolderIfEmpty(settings, picker);

    EXPECT_EQ(settings.SaveFolder(), "/srv/pictures");
    // The bytes are compared, so even rewriting the same values at start would fail here.
    EXPECT_EQ(ReadFile(ConfigFile()), Stored("SaveFolder=/srv/pictures\n"));
}

TEST_F(SettingsStoreTest, RoundTripKeepsEveryValueExactly)
{
    // The folders cover blanks at both ends, quotes and backslashes, text that looks like
    // variables or format specifiers, the file format's own separators, control characters,
    // multi-byte UTF-8, and the longest accepted folder, kMaxFolderBytes bytes counting its
    // leading slash.
    const std::string longest(kMaxFolderBytes, 'x');
    const std::string folders[] = {
        "/home/user/Pictures",
        "",
        "/tmp/  spaces at both ends  ",
        "/tmp/quote\"and\\backslash\\",
        "/tmp/$HOME and ${USER} and %d",
        "/tmp/#hash;semi=equals[brackets]",
        "/tmp/line\nbreak\ttab",
        "/tmp/Bilder/\xc3\x9cn\xc3\xaf\x63\xc3\xb8\x64\xc3\xa9 \xe2\x98\x83",
        "/" + longest.substr(1),
    };
    int n = 0;
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        MorfelloSettings saved;
        ASSERT_TRUE(SetFolderText(saved.SaveFolder, wxString::FromUTF8(folder)));
        // n = 0 gives DeviceIdx INT_MIN, PictureDelay 0 and NoLogo 1; n = 1 gives INT_MAX, 1 and
        // 0. HighQuality takes n itself, so values above 1 must come back unchanged too.
        saved.DeviceIdx = n % 2 ? INT_MAX : INT_MIN + n;
        saved.PictureDelay = n % 2;
        saved.NoLogo = (n + 1) % 2;
        saved.HighQuality = n;
        ++n;

        SaveSettings(saved);
        const MorfelloSettings loaded = Loaded();

        EXPECT_EQ(loaded.SaveFolder, folder);
        EXPECT_EQ(loaded.DeviceIdx, saved.DeviceIdx);
        EXPECT_EQ(loaded.PictureDelay, saved.PictureDelay);
        EXPECT_EQ(loaded.NoLogo, saved.NoLogo);
        EXPECT_EQ(loaded.HighQuality, saved.HighQuality);
    }
    EXPECT_EQ(log_.count, 0) << log_.last;
}

TEST_F(SettingsStoreTest, AutoFullScreenSetByHandSurvivesSaves)
{
    WriteFile(ConfigFile(), Stored("AutoFullScreen=1\nHighQuality=1\n"));
    MorfelloSettings settings = Loaded();
    ASSERT_EQ(settings.AutoFullScreen, 1);

    // Saves with AutoFullScreen at 0 must not overwrite the hand-set 1. Only HighQuality changes,
    // and the last save (i = 2) leaves it at 0.
    settings.AutoFullScreen = 0;
    for (int i = 0; i < 3; ++i) {
        settings.HighQuality = i % 2;
        SaveSettings(settings);
    }

    EXPECT_EQ(Loaded().AutoFullScreen, 1);
    EXPECT_EQ(Loaded().HighQuality, 0);
}

// Values written by hand (or by something else): each loads as below.
TEST_F(SettingsStoreTest, StoredValuesLoadOrFallBackToTheirDefault)
{
    // Exactly kMaxFolderBytes bytes. A relative folder is joined to the home folder before its
    // length is judged, so longest.substr(1) fails once the home folder and a slash are put in
    // front. A two-byte é after kMaxFolderBytes - 1 bytes makes kMaxFolderBytes + 1 bytes, and the
    // folder is refused whole, not cut short.
    const std::string longest = "/" + std::string(kMaxFolderBytes - 1, 'x');
    const std::string home = TestHome();
    struct Case {
        const char* what;
        std::string stored;
        std::string saveFolder;
        // Hexadecimal, fractions, trailing text and anything outside int all give 0, never a
        // partial or clamped number. A refused folder does not stop DeviceIdx on the following
        // line from loading.
        int deviceIdx;
    } cases[] = {
        {"plain", "SaveFolder=/a/b\nDeviceIdx=3\n", "/a/b", 3},
        {"blanks around the number", "DeviceIdx =  4  \n", "", 4},
        {"negative", "DeviceIdx=-2\n", "", -2},
        {"not a number", "DeviceIdx=two\n", "", 0},
        {"trailing text", "DeviceIdx=2x\n", "", 0},
        {"fraction", "DeviceIdx=1.5\n", "", 0},
        {"empty", "DeviceIdx=\n", "", 0},
        {"hexadecimal", "DeviceIdx=0x10\n", "", 0},
        {"too big for an int", "DeviceIdx=2147483648\n", "", 0},
        {"too small for an int", "DeviceIdx=-2147483649\n", "", 0},
        {"far too big", "DeviceIdx=99999999999999999999999\n", "", 0},
        {"longest folder", "SaveFolder=" + longest + "\n", longest, 0},
        {"folder one byte too long", "SaveFolder=" + longest + "y\n", "", 0},
        {"folder too long by a character cut in two", "SaveFolder=" + longest.substr(1) + "\xc3\xa9\n", "", 0},
        {"home folder", "SaveFolder=~\n", home, 0},
        {"folder in the home folder", "SaveFolder=~/Fotos/2024\n", home + "/Fotos/2024", 0},
        {"relative folder", "SaveFolder=Fotos\n", home + "/Fotos", 0},
        {"relative folder too long once in the home folder", "SaveFolder=" + longest.substr(1) + "\n", "", 0},
        {"tilde inside a name", "SaveFolder=/srv/~/x~\n", "/srv/~/x~", 0},
        {"folder of a megabyte", "SaveFolder=" + std::string(1 << 20, 'z') + "\nDeviceIdx=1\n", "", 1},
        {"another group only", "[Other]\nDeviceIdx=5\nSaveFolder=/elsewhere\n", "", 0},
    };
    // Each case overwrites the whole file, so no case sees the values of the one before.
    // HighQuality is never stored here and must read 0 in every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(ConfigFile(), Stored(c.stored));
        const MorfelloSettings loaded = Loaded();
        EXPECT_EQ(loaded.SaveFolder, c.saveFolder);
        EXPECT_EQ(loaded.DeviceIdx, c.deviceIdx);
        EXPECT_EQ(loaded.HighQuality, 0);
    }
    EXPECT_EQ(log_.count, 0) << log_.last;
}

TEST_F(SettingsStoreTest, OverLongFolderIsReplacedByThePictureFolderAtStart)
{
    WriteFile(ConfigFile(), Stored("SaveFolder=/" + std::string(5000, 'q') + "\nAutoFullScreen=1\n"));
    CProgramSettings settings(Loaded());
    ASSERT_EQ(settings.SaveFolder(), "");

    // The save this triggers must write the new folder without dropping AutoFullScreen=1, which a
    // save never writes itself.
    UseDefaultSaveFolderIfEmpty(settings, CFolderPicker(nullptr));

    const MorfelloSettings reloaded = Loaded();
    EXPECT_EQ(reloaded.SaveFolder, TestHome() + "/Pictures");
    EXPECT_EQ(reloaded.SaveFolder, settings.SaveFolder());
    EXPECT_EQ(reloaded.AutoFullScreen, 1);
}

// Whatever is in the file, loading gives what it can read and saving still works.
TEST_F(SettingsStoreTest, DamagedFileGivesDefaultsAndIsRepairedBySaving)
{
    // The fixed seed makes the 64 KiB of noise the same on every run, so a failure can be
    // reproduced.
    std::mt19937 random(12345);
    std::string noise(64 << 10, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    struct Case {
        const char* what;
        std::string bytes;
        int deviceIdx;
        int autoFullScreen;
    } cases[] = {
        {"random bytes", noise, 0, 0},
        {"zero bytes", std::string(4096, '\0'), 0, 0},
        {"one huge line", std::string(1 << 20, '['), 0, 0},
        {"unclosed group", "[Software/Zanthrop/Morfello\nDeviceIdx=3\n", 0, 0},
        {"UTF-16 byte order mark", "\xff\xfe[\0S\0]\0\n\0"s, 0, 0},
        {"group header given twice", Stored("DeviceIdx=3\n") + Stored("AutoFullScreen=1\n"), 3, 1},
        {"broken lines between good ones", Stored("DeviceIdx=2\n\x00junk\x00\n=\n=5\n[\n\\\nAutoFullScreen=1\n"s), 2, 1},
        {"good lines with a byte that is not UTF-8", Stored("DeviceIdx=2\n\xff\nAutoFullScreen=1\n"), 0, 0},
    };
    // Readable lines survive among damaged ones (DeviceIdx 2 and AutoFullScreen 1 in the
    // broken-lines case), while a single byte that is not UTF-8 makes every value fall back to its
    // default.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(ConfigFile(), c.bytes);

        MorfelloSettings settings = Loaded();
        EXPECT_EQ(settings.SaveFolder, "");
        EXPECT_EQ(settings.DeviceIdx, c.deviceIdx);
        EXPECT_EQ(settings.AutoFullScreen, c.autoFullScreen);

        // Saving over the damaged file must give a readable one that keeps the values recovered
        // from it along with the new ones.
        SetFolderText(settings.SaveFolder, "/after/repair");
        settings.NoLogo = 1;
        SaveSettings(settings);
        const MorfelloSettings repaired = Loaded();
        EXPECT_EQ(repaired.SaveFolder, "/after/repair");
        EXPECT_EQ(repaired.NoLogo, 1);
        EXPECT_EQ(repaired.DeviceIdx, c.deviceIdx);
        EXPECT_EQ(repaired.AutoFullScreen, c.autoFullScreen);
    }
    EXPECT_EQ(log_.count, 0) << log_.last;
}

// What a start reads from a file is what the next start reads after this one
// saved it, however the file was damaged or edited by hand.
TEST_F(SettingsStoreTest, SavingWhatWasLoadedKeepsItsMeaning)
{
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        // A key the store refuses (a second spelling of an immutable one) and a
        // line without '=' after it, in a group of its own: saving once put
        // the program's group between them and their group.
        {"lines the store refuses at the end of another group",
         "; c c:mment\n[Solo]\n!SaveFolder=\" spaftware/p/Morfello]\nSaveFoldeR=\" \"\nDevFullSomldnt ]"},
        {"the same before the program's group",
         "[Solo]\n!DeviceIdx=1\nDEVICEIDX=2\nno equals sign\n" + Stored("DeviceIdx=7\n")},
        {"refused lines inside the program's group",
         Stored("!DeviceIdx=4\ndeviceidx=5\ngarbage\nSaveFolder=/x\n") + "[Later]\nNoLogo=1\n"},
        {"a key given twice, in two spellings", Stored("DeviceIdx=1\nDEVICEIDX=2\nDeviceIdx=3\n")},
        {"values in quotes and with blanks", Stored("SaveFolder=\"  /q \"\nDeviceIdx= 6 \nNoLogo=\"1\"\n")},
        {"entries before any group", "DeviceIdx=8\n" + Stored("PictureDelay=1\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(ConfigFile(), c.bytes);
        MorfelloSettings loaded = Loaded();
        // Three save-and-load rounds stand for three program starts. Each round starts from the
        // previous round's result, so a value that shifted a little with each save would show.
        for (int start = 0; start < 3; ++start) {
            SaveSettings(loaded);
            const MorfelloSettings again = Loaded();
            EXPECT_EQ(again.SaveFolder, loaded.SaveFolder) << "start " << start;
            EXPECT_EQ(again.DeviceIdx, loaded.DeviceIdx) << "start " << start;
            EXPECT_EQ(again.PictureDelay, loaded.PictureDelay) << "start " << start;
            EXPECT_EQ(again.NoLogo, loaded.NoLogo) << "start " << start;
            EXPECT_EQ(again.HighQuality, loaded.HighQuality) << "start " << start;
            EXPECT_EQ(again.AutoFullScreen, loaded.AutoFullScreen) << "start " << start;
            loaded = again;
        }
    }
    EXPECT_EQ(log_.count, 0) << log_.last;
}

// Other groups and values in the file are kept by a save.
TEST_F(SettingsStoreTest, SavingKeepsWhatElseTheFileHolds)
{
    // There is another group, and an unknown key in the program's group whose quoted value has
    // blanks at both ends. The save must keep both, with the blanks inside the quotes kept as
    // well.
    WriteFile(ConfigFile(), "[Other/Deep]\nColour=blue\n" + Stored("AutoFullScreen=1\nFuture=\" x \"\n"));
    MorfelloSettings settings = Loaded();
    settings.DeviceIdx = 2;
    SaveSettings(settings);

    wxFileConfig stored("", "", ConfigFile(), "", wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(stored.Read("/Other/Deep/Colour", "").utf8_string(), "blue");
    EXPECT_EQ(stored.Read("/Software/Zanthrop/Morfello/Future", "").utf8_string(), " x ");
    EXPECT_EQ(stored.Read("/Software/Zanthrop/Morfello/AutoFullScreen", 0L), 1L);
    EXPECT_EQ(stored.Read("/Software/Zanthrop/Morfello/DeviceIdx", 0L), 2L);
}

TEST_F(SettingsStoreTest, MissingConfigFolderIsCreated)
{
    // The store now points three levels below the existing config home, and saving must create
    // every one of those folders.
    const std::string nested = configHome_ + "/not/yet/there";
    UseConfigHome(nested);
    MorfelloSettings settings;
    settings.DeviceIdx = 2;

    SaveSettings(settings);

    EXPECT_TRUE(fs::is_regular_file(nested + "/Morfello.conf"));
    EXPECT_EQ(Loaded().DeviceIdx, 2);
    EXPECT_EQ(log_.count, 0) << log_.last;
}

// The store cannot be written: nothing is shown, nothing is logged, nothing crashes.
TEST_F(SettingsStoreTest, UnwritableStoreIsSilent)
{
    const std::string blocker = configHome_ + "/plain-file";
    WriteFile(blocker, "not a folder");
    // A folder takes the settings file's own name, so the settings path cannot be opened as a
    // file.
    fs::create_directories(configHome_ + "/conf-is-a-folder/Morfello.conf");
    struct Case {
        const char* what;
        std::string configHome;
    } cases[] = {
        {"config folder is a file", blocker},
        {"config folder below a file", blocker + "/below"},
        {"settings file is a folder", configHome_ + "/conf-is-a-folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseConfigHome(c.configHome);
        MorfelloSettings settings;
        settings.DeviceIdx = 4;

        SaveSettings(settings);

        // The failed save leaves nothing loadable behind, and loading from the same unusable place
        // gives the defaults without any error.
        ExpectDefaults(Loaded());
    }
    // The file standing where the config folder should be is neither overwritten nor removed.
    EXPECT_EQ(ReadFile(blocker), "not a folder");
    EXPECT_EQ(log_.count, 0) << log_.last;
}

// A disk that fills up while saving must not cost the settings already stored.
TEST_F(SettingsStoreTest, FullDiskKeepsTheOldFile)
{
    MorfelloSettings settings;
    SetFolderText(settings.SaveFolder, "/old/folder");
    settings.DeviceIdx = 1;
    SaveSettings(settings);
    const std::string before = ReadFile(ConfigFile());
    ASSERT_FALSE(before.empty());

    // Writing past the size limit fails like a full disk (EFBIG instead of ENOSPC).
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // 40 bytes is below the size the next save needs, since the new folder alone is over 100
    // bytes, so that write runs into the limit.
    small.rlim_cur = 40;
    // Without ignoring SIGXFSZ, going past the limit would kill the test process instead of making
    // the write fail with EFBIG.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    SetFolderText(settings.SaveFolder, "/new/folder/" + std::string(100, 'n'));
    settings.DeviceIdx = 2;
    SaveSettings(settings);
    // The limit and the handler are restored before any check, so the reads below are not held to
    // 40 bytes.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // The failed save must leave the stored file byte for byte as it was, so the new contents must
    // never be written into that file itself.
    EXPECT_EQ(ReadFile(ConfigFile()), before);
    EXPECT_EQ(Loaded().SaveFolder, "/old/folder");
    EXPECT_EQ(Loaded().DeviceIdx, 1);
    // Only the settings file may remain in the config folder; any temporary file from the failed
    // save must have been removed.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(configHome_))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1) << "a temporary file was left behind";
    EXPECT_EQ(log_.count, 0) << log_.last;
}

} // namespace

// The whole program under faults from outside: a camera that fails or just
// stops while streaming, a save folder that is full or read-only, a missing
// or damaged font file, a damaged settings store. Each must leave the program
// running, say what the user must know once, and recover once the cause is gone.
#include "main_window_fixture.h"

#include "camera_list_pick.h"

#include "app/app_constants.h"
#include "app/main_form_view.h"
#include "capture/camera.h"
#include "app/camera_options_dialog.h"
#include "capture/capture_state.h"
#include "controls/no_scroll_list_ctrl.h"
#include "controls/skin_button.h"
#include "pictures/picture_jpeg.h"
#include "base/data_files.h"
#include "render/render_constants.h"
#include "render/texture_image.h"
#include "support/dialog_testing.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace AppConst;

namespace {

// ---------------------------------------------------------------- helpers

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), 3u * a.GetWidth() * a.GetHeight()) == 0;
}

// Share of the pixels that are not (nearly) black.
double LitShare(const wxImage& image, const wxRect& area, int threshold = 40)
{
    const wxRect inside = area.Intersect(wxRect(image.GetSize()));
    if (inside.IsEmpty())
        return 0;
    int lit = 0;
    for (int y = inside.y; y <= inside.GetBottom(); ++y)
        for (int x = inside.x; x <= inside.GetRight(); ++x)
            if (std::max({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}) > threshold)
                ++lit;
    return double(lit) / (double(inside.width) * inside.height);
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// ---------------------------------------------------------------- camera

struct StreamEndCase {
    const char* what;
    const char* how; // fake camera fields that end its stream
    bool reportsError;
};

void PrintTo(const StreamEndCase& c, std::ostream* out) { *out << c.what; }

// Noise pixels are rarely this dark; a black picture is darker.
constexpr int kNoiseFloor = 5;

class CameraStreamEndTest : public MainWindowTest, public testing::WithParamInterface<StreamEndCase> {
protected:
    wxImage Shown() { return ScreenImage(Frame().View().GetWindow()); }

    // Two looks at the view a little apart differ: frames are coming in (a
    // moving ball, or fresh noise in every frame).
    bool Live()
    {
        const wxImage before = Shown();
        PumpEvents(250);
        return !SameImage(before, Shown());
    }

    // Through the menu command: Camera Options, pick the row, OK.
    void ChooseCamera(int row)
    {
        wxTEST_DIALOG(Command(kCmdCameraOptions), ExpectModalRun<CCameraOptionsDialog>([row](CCameraOptionsDialog* d) {
                          PickCameraRow(*d, row);
                          d->Accept();
                          return d->GetReturnCode();
                      }));
    }
};

TEST_P(CameraStreamEndTest, ViewKeepsTheLastPictureUntilAnotherCameraIsChosen)
{
    const StreamEndCase& c = GetParam();
    const std::string formats = "YUY2@320x240 YUY2@640x480";
    StoreSettings();
    ASSERT_TRUE(Open(FakeCamera("Steady Cam", formats, "pattern=ball") + ";" +
                     FakeCamera("Failing Cam", formats, std::string("pattern=snow,") + c.how)));
    GoLive();
    ASSERT_TRUE(Live());

    // The failing camera streams for a moment, then its stream ends.
    ChooseCamera(1);
    EXPECT_EQ(AppSettings().DeviceIdx, 1);
    wxImage kept;
    ASSERT_TRUE(WaitFor(
        [&] {
            const wxImage before = Shown();
            PumpEvents(250);
            kept = Shown();
            return SameImage(before, kept);
        },
        8000))
        << "the picture never stood still";
    if (c.reportsError) {
        EXPECT_TRUE(WaitFor([this] { return !Frame().Camera()->StreamError().empty(); }, 2000));
    }

    // The failing camera's last picture (noise, where the steady camera shows
    // a ball on black) stays on the screen, drawn on every tick, and the
    // program goes on answering: no message, no hang.
    EXPECT_GT(LitShare(kept, wxRect(kept.GetSize()), kNoiseFloor), 0.8) << "not the failing camera's picture";
    PumpEvents(1000);
    EXPECT_TRUE(SameImage(kept, Shown()));
    EXPECT_TRUE(Frame().View().IsTimerRunning(RenderConst::kRenderTimerId));
    EXPECT_FALSE(Frame().View().IsSuspended());
    EXPECT_TRUE(messages_.messages.empty());
    Command(kCmdNextEffect);
    EXPECT_EQ(Frame().View().GetEffect(), 1);
    PumpEvents(200);
    const wxImage bent = Shown();
    EXPECT_FALSE(SameImage(kept, bent)) << "the kept picture is drawn through the new effect";
    EXPECT_GT(LitShare(bent, wxRect(320 - 100, 240 - 100, 200, 200), kNoiseFloor), 0.8);
    Command(kCmdPreviousEffect);

    // Another camera brings a live picture back.
    ChooseCamera(0);
    EXPECT_TRUE(WaitFor([this] { return Live(); }, 5000));
    EXPECT_LT(LitShare(Shown(), wxRect(kept.GetSize()), kNoiseFloor), 0.5) << "the steady camera's ball";
    EXPECT_TRUE(Frame().Camera()->StreamError().empty());
    EXPECT_TRUE(messages_.messages.empty());
    Close();
    EXPECT_EQ(StoredSettings().DeviceIdx, 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, CameraStreamEndTest,
                         testing::Values(StreamEndCase{"StreamError", "error-after=45", true},
                                         StreamEndCase{"EndOfStream", "eos-after=45", false}),
                         [](const testing::TestParamInfo<StreamEndCase>& info) { return info.param.what; });

// ---------------------------------------------------------------- save folder

// Something that keeps pictures out of a folder, made with the real means
// where the machine allows it, and undone again.
class FolderFault {
public:
    virtual ~FolderFault() = default;
    // Sets the folder up; false (with the reason) when this means is not
    // available here.
    virtual bool Prepare(const std::string& folder, std::string& why) = 0;
    virtual void Block() = 0;
    virtual void Unblock() = 0;
    // Names the fault itself leaves in the folder.
    virtual std::vector<std::string> OwnNames() const { return {}; }
};

// A small tmpfs mounted on the folder, filled up.
class FullFileSystem : public FolderFault {
public:
    ~FullFileSystem() override
    {
        if (!folder_.empty())
            umount2(folder_.c_str(), MNT_DETACH); // the filler goes with it
    }
    bool Prepare(const std::string& folder, std::string& why) override
    {
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=512k") != 0) {
            why = std::string("no tmpfs can be mounted here: ") + std::strerror(errno);
            return false;
        }
        folder_ = folder;
        return true;
    }
    void Block() override
    {
        const int fd = open((folder_ + "/" + kFiller).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const std::vector<char> block(4096, 'x');
        while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {
        }
        if (fd >= 0)
            close(fd);
    }
    void Unblock() override { unlink((folder_ + "/" + kFiller).c_str()); }
    std::vector<std::string> OwnNames() const override { return {kFiller}; }

private:
    static constexpr const char* kFiller = ".filler";
    std::string folder_;
};

// Writes fail after 4 KB, half way through a picture, as on a full disk: a
// file size limit (EFBIG) works where nothing can be mounted.
class WritesStopHalfWay : public FolderFault {
public:
    bool Prepare(const std::string&, std::string&) override { return true; }
    void Block() override { limit_.Impose(); }
    void Unblock() override { limit_.Lift(); }

private:
    CFileSizeLimit limit_;
};

// The folder bound read-only onto itself.
class ReadOnlyMount : public FolderFault {
public:
    ~ReadOnlyMount() override { Unblock(); }
    bool Prepare(const std::string& folder, std::string& why) override
    {
        folder_ = folder;
        // Try it once now, so that a machine without the right skips.
        Block();
        if (!mounted_) {
            why = std::string("no read-only bind mount here: ") + std::strerror(errno);
            return false;
        }
        Unblock();
        return true;
    }
    void Block() override
    {
        if (mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return;
        mounted_ = true;
        if (mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            Unblock();
    }
    void Unblock() override
    {
        if (mounted_)
            umount2(folder_.c_str(), MNT_DETACH);
        mounted_ = false;
    }

private:
    std::string folder_;
    bool mounted_ = false;
};

// Turns one capability of the calling thread's effective set on or off.
bool SetEffectiveCapability(int capability, bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned bit = 1u << (capability % 32);
    if (on)
        data[capability / 32].effective |= bit;
    else
        data[capability / 32].effective &= ~bit;
    return syscall(SYS_capset, &header, data) == 0;
}

// A folder without write permission. Root passes over permissions, so this
// thread (the user-interface thread, which saves the pictures) also gives up
// that right for the while.
class ReadOnlyPermissions : public FolderFault {
public:
    ~ReadOnlyPermissions() override { Unblock(); }
    bool Prepare(const std::string& folder, std::string&) override
    {
        folder_ = folder;
        return true;
    }
    void Block() override
    {
        chmod(folder_.c_str(), 0555);
        dropped_ = geteuid() == 0 && SetEffectiveCapability(CAP_DAC_OVERRIDE, false);
    }
    void Unblock() override
    {
        if (dropped_)
            SetEffectiveCapability(CAP_DAC_OVERRIDE, true);
        dropped_ = false;
        chmod(folder_.c_str(), 0755);
    }

private:
    std::string folder_;
    bool dropped_ = false;
};

struct FolderFaultCase {
    const char* what;
    std::unique_ptr<FolderFault> (*make)();
};

void PrintTo(const FolderFaultCase& c, std::ostream* out) { *out << c.what; }

class SaveFolderFaultTest : public MainWindowTest, public testing::WithParamInterface<FolderFaultCase> {
protected:
    CSkinButton& Photo() { return *Form().PhotoButton(); }

    // Space once the Photo button is back (the picture before is no longer held).
    void TakePicture()
    {
        Frame().View().Unfreeze();
        ASSERT_TRUE(WaitFor([this] { return Photo().IsEnabled(); }, 2000));
        PressKey(' ');
    }

    // Whether a picture's worth of bytes can be written into the folder now.
    static bool Writable(const std::string& folder)
    {
        const std::string probe = folder + "/.probe";
        const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const std::vector<char> bytes(64 << 10, 'p');
        const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        close(fd);
        unlink(probe.c_str());
        return written;
    }
};

TEST_P(SaveFolderFaultTest, EachFailedPictureIsReportedOnceAndLeavesNothingBehind)
{
    const std::string folder = MakeTempFolder("faulty");
    std::unique_ptr<FolderFault> fault = GetParam().make();
    std::string why;
    if (!fault->Prepare(folder, why))
        GTEST_SKIP() << why;
    StoreSettings([&](MorfelloSettings& s) { SetFolderText(s.SaveFolder, wxString::FromUTF8(folder)); });
    ASSERT_TRUE(Open(PortraitCamera()));
    GoLive();

    fault->Block();
    const bool blocked = !Writable(folder);
    if (!blocked) {
        fault->Unblock();
        GTEST_SKIP() << "the fault did not keep files out here";
    }
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        TakePicture();
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>(attempt, "Error saving picture!"));
        // Not even a temporary file is left.
        EXPECT_EQ(FolderNames(folder), fault->OwnNames());
        EXPECT_EQ(Form().PictureStrip()->GetItemCount(), attempt) << "the thumbnail is kept";
    }
    fault->Unblock();

    // Once the cause is gone, the next picture is saved whole.
    TakePicture();
    EXPECT_EQ(messages_.messages.size(), 2u);
    std::vector<std::string> names = FolderNames(folder);
    for (const std::string& own : fault->OwnNames())
        names.erase(std::remove(names.begin(), names.end(), own), names.end());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], Form().PictureStrip()->GetItemText(2).utf8_string());
    CPicture saved;
    ASSERT_TRUE(DecodeJpegFile(folder + "/" + names[0], saved));
    EXPECT_EQ(saved.Width(), 640);
    EXPECT_EQ(saved.Height(), 480);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFolderFaultTest,
    testing::Values(FolderFaultCase{"FullFileSystem", [] { return std::unique_ptr<FolderFault>(new FullFileSystem); }},
                    FolderFaultCase{"WritesStopHalfWay",
                                    [] { return std::unique_ptr<FolderFault>(new WritesStopHalfWay); }},
                    FolderFaultCase{"ReadOnlyMount", [] { return std::unique_ptr<FolderFault>(new ReadOnlyMount); }},
                    FolderFaultCase{"ReadOnlyPermissions",
                                    [] { return std::unique_ptr<FolderFault>(new ReadOnlyPermissions); }}),
    [](const testing::TestParamInfo<FolderFaultCase>& info) { return info.param.what; });

// ---------------------------------------------------------------- font file

struct FontCase {
    const char* what;
    // Puts "512.fnt" (or not) into the folder the program runs in.
    void (*place)(const std::string& folder);
    const char* message; // printed by the reader; nullptr: the font loads
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << c.what; }

std::string RealFont() { return ReadAll(std::string(MORFELLO_BUILD_DIR) + "/" + RenderConst::kFontFileName); }

class FontFileFaultTest : public MainWindowTest, public testing::WithParamInterface<FontCase> {};

TEST_P(FontFileFaultTest, ProgramRunsAndTheOverlayUsesThePlaceholder)
{
    const FontCase& c = GetParam();
    ASSERT_GT(RealFont().size(), 18u) << "the build's font file";
    // The test program has no font beside it, so the reader looks in the
    // current directory: a folder of this test's own, not the build's font.
    const std::string folder = MakeTempFolder("layout");
    c.place(folder);
    const wxString oldCwd = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(folder));
    if (FindDataFile(RenderConst::kFontFileName) != RenderConst::kFontFileName) {
        wxSetWorkingDirectory(oldCwd);
        GTEST_SKIP() << "a font file beside the test program would be found first";
    }

    StoreSettings([](MorfelloSettings& s) { s.PictureDelay = 1; });
    testing::internal::CaptureStdout();
    const bool opened = Open(FakeCamera("Black Cam", "YUY2@320x240", "color=000000")) != nullptr;
    const std::string printed = testing::internal::GetCapturedStdout();
    wxSetWorkingDirectory(oldCwd);
    ASSERT_TRUE(opened);
    GoLive();

    // Told on the standard output, once, in the reader's words; no message box.
    EXPECT_EQ(printed, c.message ? std::string(c.message) + " - " + RenderConst::kFontFileName + "\n" : "");
    EXPECT_TRUE(messages_.messages.empty());
    ASSERT_NE(Frame().View().FontImage(), nullptr);
    EXPECT_EQ(Frame().View().FontImage()->IsLoaded(), c.message == nullptr);
    EXPECT_TRUE(Frame().Camera()->IsRunning());

    // The countdown is still drawn at x = 10, y = 400 over the black picture:
    // with the placeholder its digit is a filled square (the glyph quad, 48
    // pixels wide from 2 pixels left of x) instead of the shape of a "3".
    PressKey(' ');
    ASSERT_TRUE(Frame().View().IsCountdownVisible());
    ASSERT_EQ(Frame().View().GetCountdownNumber(), 3);
    const wxImage shown = ScreenImage(Frame().View().GetWindow());
    const double lit = LitShare(shown, wxRect(2, 396, 38, 38));
    if (c.message) {
        EXPECT_GT(lit, 0.9);
    } else {
        EXPECT_LT(lit, 0.6);
    }
    EXPECT_GT(lit, 0.1) << "no countdown drawn";
    EXPECT_EQ(LitShare(shown, wxRect(200, 0, 440, 300)), 0) << "nothing beyond the digit";
}

INSTANTIATE_TEST_SUITE_P(
    Files, FontFileFaultTest,
    testing::Values(
        FontCase{"Intact", [](const std::string& f) { WriteAll(f + "/512.fnt", RealFont()); }, nullptr},
        FontCase{"Missing", [](const std::string&) {}, ImageReaderConst::kMsgFileNotFound},
        FontCase{"Empty", [](const std::string& f) { WriteAll(f + "/512.fnt", ""); },
                 ImageReaderConst::kMsgIncomplete},
        FontCase{"Truncated", [](const std::string& f) { WriteAll(f + "/512.fnt", RealFont().substr(0, 5000)); },
                 ImageReaderConst::kMsgIncomplete},
        FontCase{"GarbageBytes",
                 [](const std::string& f) {
                     std::string text;
                     for (int i = 0; i < 200; ++i)
                         text += "this is no font ";
                     WriteAll(f + "/512.fnt", text);
                 },
                 ImageReaderConst::kMsgUnsupportedType},
        FontCase{"HugeSizeInTheHeader",
                 [](const std::string& f) {
                     std::string bytes = RealFont().substr(0, 4096);
                     bytes[12] = bytes[13] = bytes[14] = bytes[15] = '\xff';
                     WriteAll(f + "/512.fnt", bytes);
                 },
                 ImageReaderConst::kMsgUnsupportedSize},
        FontCase{"AFolder", [](const std::string& f) { fs::create_directory(f + "/512.fnt"); },
                 ImageReaderConst::kMsgIncomplete}),
    [](const testing::TestParamInfo<FontCase>& info) { return info.param.what; });

// ---------------------------------------------------------------- settings store

struct StoreCase {
    const char* what;
    std::string bytes;
    int deviceIdx;       // the camera row opened
    int pictureDelay;
    bool folderReadable; // false: the picture folder stands in
};

void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.what; }

class DamagedStoreTest : public MainWindowTest, public testing::WithParamInterface<StoreCase> {};

// The store's own tests read every kind of damage; here the program starts on
// it, with what it could read and defaults for the rest, and repairs it.
TEST_P(DamagedStoreTest, ProgramStartsWithWhatItCanReadAndRepairsTheStore)
{
    const StoreCase& c = GetParam();
    std::string bytes = c.bytes;
    const std::string marker = "@FOLDER@";
    if (const std::size_t at = bytes.find(marker); at != std::string::npos)
        bytes.replace(at, marker.size(), pictureFolder_);
    fs::create_directories(fs::path(SettingsFilePath().utf8_string()).parent_path());
    WriteAll(SettingsFilePath().utf8_string(), bytes);

    ASSERT_TRUE(Open(FakeCamera("Red Cam", "YUY2@320x240", "color=ff0000") + ";" +
                     FakeCamera("Blue Cam", "YUY2@320x240", "color=0000ff")));
    GoLive();
    EXPECT_TRUE(messages_.messages.empty());
    EXPECT_TRUE(Frame().Camera()->IsRunning());
    EXPECT_EQ(AppSettings().DeviceIdx, c.deviceIdx);
    EXPECT_EQ(Frame().PictureDelay(), c.pictureDelay);
    EXPECT_EQ(GetCaptureSize().width, 320);
    const std::uint8_t* pixel = Frame().FrameBuffer();
    if (c.deviceIdx == 0) {
        EXPECT_GT(pixel[2], 200) << "red camera";
    } else {
        EXPECT_GT(pixel[0], 200) << "blue camera";
    }
    const std::string folder = GetFolderText(AppSettings().SaveFolder).utf8_string();
    if (c.folderReadable) {
        EXPECT_EQ(folder, pictureFolder_);
    } else {
        EXPECT_FALSE(folder.empty());
    }

    Close();
    const MorfelloSettings stored = StoredSettings();
    EXPECT_EQ(GetFolderText(stored.SaveFolder).utf8_string(), folder);
    EXPECT_EQ(stored.DeviceIdx, c.deviceIdx);
    EXPECT_EQ(stored.PictureDelay, c.pictureDelay);
}

std::string Noise()
{
    std::string bytes(16 << 10, '\0');
    unsigned value = 12345;
    for (char& b : bytes) {
        value = value * 1103515245u + 12345u;
        b = static_cast<char>(value >> 16);
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, DamagedStoreTest,
    testing::Values(
        StoreCase{"GarbageBytes", Noise(), 0, 0, false},
        StoreCase{"CutOffInTheMiddleOfALine",
                  "[Software/Zanthrop/Morfello]\nSaveFolder=@FOLDER@\nPictureDelay=1\nDeviceIdx=1\nNoLo", 1, 1, true},
        StoreCase{"ValuesOfTheWrongSize",
                  "[Software/Zanthrop/Morfello]\nSaveFolder=/" + std::string(5000, 'q') +
                      "\nDeviceIdx=4294967297\nPictureDelay=1\nHighQuality=99999999999999999999\n",
                  0, 1, false}),
    [](const testing::TestParamInfo<StoreCase>& info) { return info.param.what; });

} // namespace

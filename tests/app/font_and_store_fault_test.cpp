// The whole program starting on a missing or damaged font file or a damaged
// settings store: it runs, tells what the user must know once (about the font
// on the standard output, in the reader's words) and repairs the store.
#include "main_window_fixture.h"

#include "fault_test_helpers.h"

#include "base/data_files.h"
#include "capture/camera.h"
#include "capture/capture_state.h"
#include "render/render_constants.h"
#include "render/texture_image.h"
#include "support/case_name.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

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
    CaseName());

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
    EXPECT_EQ(Frame().Settings().Values().DeviceIdx, c.deviceIdx);
    EXPECT_EQ(Frame().PictureDelay(), c.pictureDelay);
    EXPECT_EQ(Frame().Camera()->State().GetCaptureSize().width, 320);
    const std::uint8_t* pixel = Frame().FrameBuffer();
    if (c.deviceIdx == 0) {
        EXPECT_GT(pixel[2], 200) << "red camera";
    } else {
        EXPECT_GT(pixel[0], 200) << "blue camera";
    }
    const std::string folder = GetFolderText(Frame().Settings().Values().SaveFolder).utf8_string();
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
    CaseName());

} // namespace

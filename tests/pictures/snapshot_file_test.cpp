// Saving snapshots: names from the time, the folder rule, two pictures in one
// second, a missing folder made again, and saves that fail half way (a file
// in the folder's place, a file size limit, a full file system) with their
// reason, leaving neither a cut-short file nor a damaged older one, with the
// next save working again.
#include "pictures/snapshot_file.h"

#include "pictures/picture_jpeg.h"
#include "pictures/staged_file.h"

#include "picture_test_util.h"
#include "support/case_name.h"
#include "support/file_size_limit.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <ostream>
#include <memory>

namespace {

constexpr std::uint32_t kSeconds = 1700000000u;

// Files in a folder other than hidden ones (a temporary file left behind
// would be hidden, so it is looked for separately).
std::vector<std::string> VisibleNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::string& name : FolderNames(folder))
        if (name[0] != '.')
            names.push_back(name);
    return names;
}

// The colour of a file's middle pixel.
Bgr FileColour(const std::string& path)
{
    CPicture picture;
    if (!DecodeJpegFile(path, picture))
        return Bgr{-1, -1, -1};
    return PixelAt(picture, picture.Width() / 2, picture.Height() / 2);
}

const Bgr kRed{0, 0, 255}, kGreen{0, 255, 0}, kBlue{255, 0, 0};

} // namespace

TEST(SnapshotNameTest, SecondsSince1970AndTheFolderRule)
{
    EXPECT_EQ("1700000000.jpg", SnapshotFileName(kSeconds));
    EXPECT_EQ("4294967295.jpg", SnapshotFileName(0xFFFFFFFFu)) << "unsigned, all 32 bits";
    EXPECT_EQ("1700000000-2.jpg", SnapshotFileName(kSeconds, 2));
    EXPECT_EQ("/home/u/Pictures/1.jpg", JoinSaveFolder("/home/u/Pictures", "1.jpg"));
    EXPECT_EQ("1.jpg", JoinSaveFolder("", "1.jpg")) << "no folder: the current directory";

    const std::time_t before = std::time(nullptr);
    const std::uint32_t now = SnapshotTime();
    EXPECT_LE(static_cast<std::uint32_t>(before), now);
    EXPECT_LE(now, static_cast<std::uint32_t>(std::time(nullptr)));
}

TEST(SnapshotSaveTest, WritesTheJpegUnderItsNameInTheFolder)
{
    const std::string folder = MakeTempFolder("snap");
    const SnapshotSaveResult result = SaveSnapshotFile(folder, kSeconds, MakePlainPicture(640, 480, kRed));
    EXPECT_TRUE(result.written);
    EXPECT_EQ("1700000000.jpg", result.label);
    EXPECT_EQ(std::vector<std::string>{"1700000000.jpg"}, FolderNames(folder)) << "and nothing else";
    EXPECT_TRUE(Near(kRed, FileColour(folder + "/1700000000.jpg")));
    EXPECT_EQ(0644, [&] {
        struct stat status;
        stat((folder + "/1700000000.jpg").c_str(), &status);
        return static_cast<int>(status.st_mode & 0777);
    }()) << "the usual permissions (under the usual umask 022), not a temporary file's 0600";
}

TEST(SnapshotSaveTest, EmptyFolderMeansTheCurrentDirectory)
{
    const std::string folder = MakeTempFolder("cwd");
    char previous[4096];
    ASSERT_NE(nullptr, getcwd(previous, sizeof previous));
    ASSERT_EQ(0, chdir(folder.c_str()));
    const SnapshotSaveResult result = SaveSnapshotFile("", kSeconds, MakePlainPicture(32, 24, kRed));
    ASSERT_EQ(0, chdir(previous));
    EXPECT_TRUE(result.written);
    EXPECT_EQ(std::vector<std::string>{"1700000000.jpg"}, FolderNames(folder));
}

// Taking two pictures in one second would give both the same name; the later
// one must not replace the earlier.
TEST(SnapshotSaveTest, PicturesInTheSameSecondKeepEachOther)
{
    const std::string folder = MakeTempFolder("same");
    const SnapshotSaveResult first = SaveSnapshotFile(folder, kSeconds, MakePlainPicture(64, 48, kRed));
    const SnapshotSaveResult second = SaveSnapshotFile(folder, kSeconds, MakePlainPicture(64, 48, kGreen));
    const SnapshotSaveResult third = SaveSnapshotFile(folder, kSeconds, MakePlainPicture(64, 48, kBlue));
    ASSERT_TRUE(first.written && second.written && third.written);
    EXPECT_EQ("1700000000.jpg", first.label);
    EXPECT_EQ("1700000000-2.jpg", second.label);
    EXPECT_EQ("1700000000-3.jpg", third.label);
    EXPECT_TRUE(Near(kRed, FileColour(folder + "/" + first.label)));
    EXPECT_TRUE(Near(kGreen, FileColour(folder + "/" + second.label)));
    EXPECT_TRUE(Near(kBlue, FileColour(folder + "/" + third.label)));

    // A file of that name from before (say, another program's) is kept as well.
    const std::string other = MakeTempFolder("other");
    WriteBytes(other + "/1700000000.jpg", {'n', 'o', 't', ' ', 'o', 'u', 'r', 's'});
    const SnapshotSaveResult next = SaveSnapshotFile(other, kSeconds, MakePlainPicture(64, 48, kRed));
    EXPECT_EQ("1700000000-2.jpg", next.label);
    EXPECT_EQ(8u, ReadBytes(other + "/1700000000.jpg").size());
}

// A folder removed after it was chosen (or never there) is made again, with
// its parents, before the picture is written.
TEST(SnapshotSaveTest, MissingFolderIsMadeAgainWithItsParents)
{
    const std::string base = MakeTempFolder("gone");
    const std::string folder = base + "/a/b";
    const SnapshotSaveResult first = SaveSnapshotFile(folder, kSeconds, MakePlainPicture(64, 48, kRed));
    ASSERT_TRUE(first.written) << std::strerror(first.error);
    std::filesystem::remove_all(base);

    const SnapshotSaveResult second = SaveSnapshotFile(folder, kSeconds + 3, MakePlainPicture(64, 48, kGreen));

    ASSERT_TRUE(second.written) << std::strerror(second.error);
    EXPECT_EQ(std::vector<std::string>{"1700000003.jpg"}, FolderNames(folder));
    EXPECT_TRUE(Near(kGreen, FileColour(folder + "/1700000003.jpg")));
}

TEST(SnapshotSaveTest, ErrorTextNamesTheCurrentDirectoryForAnEmptyFolder)
{
    const std::string text = SaveErrorText("", EACCES);
    EXPECT_EQ("Error saving picture!\n" + std::filesystem::current_path().string() + ": Permission denied", text);
}

// --- Saves that fail ---

// Something that makes saving into a folder fail, and undoes it.
struct SaveBlocker {
    virtual ~SaveBlocker() = default;
    // Where pictures are saved; empty when the condition cannot be made here.
    virtual std::string Folder() = 0;
    virtual void Block() = 0;
    virtual void Unblock() = 0;
};

struct FailingSaveCase {
    const char* what;
    std::function<std::unique_ptr<SaveBlocker>()> make;
    int error; // the reason the save reports
};

// Shown in test listings instead of the case's bytes.
void PrintTo(const FailingSaveCase& c, std::ostream* out) { *out << c.what; }

// A plain file has the folder's name.
struct FileInsteadOfFolder : SaveBlocker {
    std::string folder = MakeTempFolder("file");
    std::string Folder() override { return folder; }
    void Block() override
    {
        rmdir(folder.c_str());
        WriteBytes(folder, {1, 2, 3});
    }
    void Unblock() override
    {
        unlink(folder.c_str());
        mkdir(folder.c_str(), 0755);
    }
};

// Writes stop after 4 KB, half way through the picture (a file size limit
// fails the write just as a full disk does; root ignores folder permissions,
// so those cannot stand in).
struct FileSizeLimit : SaveBlocker {
    std::string folder = MakeTempFolder("limit");
    CFileSizeLimit limit;
    std::string Folder() override { return folder; }
    void Block() override { limit.Impose(); }
    void Unblock() override { limit.Lift(); }
};

// A real full file system: a 256 KB tmpfs filled up (needs the right to
// mount; skipped without it).
struct FullFileSystem : SaveBlocker {
    std::string folder = MakeTempFolder("full");
    bool mounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") == 0;
    ~FullFileSystem() override
    {
        if (mounted)
            umount(folder.c_str());
    }
    std::string Folder() override { return mounted ? folder : std::string(); }
    void Block() override
    {
        const int fd = open((folder + "/.filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::vector<char> block(4096, 'x');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        close(fd);
    }
    void Unblock() override { unlink((folder + "/.filler").c_str()); }
};

class FailingSaveTest : public testing::TestWithParam<FailingSaveCase> {};

TEST_P(FailingSaveTest, LeavesNoFileAndTheNextSaveWorks)
{
    std::unique_ptr<SaveBlocker> blocker = GetParam().make();
    const std::string folder = blocker->Folder();
    if (folder.empty())
        GTEST_SKIP() << "cannot be set up here";
    const CPicture picture = MakeGradientPicture(640, 480); // about 20 KB as JPEG

    blocker->Block();
    const SnapshotSaveResult failed = SaveSnapshotFile(folder, kSeconds, picture);
    const std::vector<std::string> left = FolderNames(folder);
    blocker->Unblock();

    EXPECT_FALSE(failed.written);
    EXPECT_EQ(GetParam().error, failed.error) << std::strerror(failed.error);
    EXPECT_EQ("Error saving picture!\n" + folder + ": " + std::strerror(GetParam().error),
              SaveErrorText(folder, failed.error));
    for (const std::string& name : left)
        EXPECT_EQ(".filler", name) << "nothing left behind, not even a temporary file";

    const SnapshotSaveResult next = SaveSnapshotFile(folder, kSeconds + 3, picture);
    EXPECT_TRUE(next.written) << "saving goes on once the cause is gone";
    EXPECT_EQ(std::vector<std::string>{"1700000003.jpg"}, VisibleNames(folder));
    CPicture back;
    EXPECT_TRUE(DecodeJpegFile(folder + "/1700000003.jpg", back));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingSaveTest,
    testing::Values(FailingSaveCase{"a file in the folder s place",
                                    [] { return std::make_unique<FileInsteadOfFolder>(); }, ENOTDIR},
                    FailingSaveCase{"writes stop half way", [] { return std::make_unique<FileSizeLimit>(); }, EFBIG},
                    FailingSaveCase{"file system full", [] { return std::make_unique<FullFileSystem>(); }, ENOSPC}),
    CaseName());

// A picture rewritten under an existing name (the replacing write) leaves the
// older file whole when the new write fails half way.
class FailingReplaceTest : public testing::TestWithParam<FailingSaveCase> {};

TEST_P(FailingReplaceTest, KeepsTheOlderFileWhole)
{
    std::unique_ptr<SaveBlocker> blocker = GetParam().make();
    const std::string folder = blocker->Folder();
    if (folder.empty())
        GTEST_SKIP() << "cannot be set up here";
    const std::string path = folder + "/old.jpg";
    ASSERT_TRUE(EncodeJpegFile(path, MakePlainPicture(64, 48, kRed)));
    const std::vector<std::uint8_t> before = ReadBytes(path);

    blocker->Block();
    const bool written = EncodeJpegFile(path, MakeGradientPicture(640, 480));
    const std::vector<std::uint8_t> during = ReadBytes(path);
    blocker->Unblock();

    EXPECT_FALSE(written);
    EXPECT_EQ(before, during) << "the older file is untouched";
    EXPECT_EQ(std::vector<std::string>{"old.jpg"}, VisibleNames(folder));
    EXPECT_TRUE(Near(kRed, FileColour(path)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingReplaceTest,
    testing::Values(FailingSaveCase{"writes stop half way", [] { return std::make_unique<FileSizeLimit>(); }, EFBIG},
                    FailingSaveCase{"file system full", [] { return std::make_unique<FullFileSystem>(); }, ENOSPC}),
    CaseName());

TEST(StagedFileTest, APlacedFileIsWholeAndAnUnplacedOneGoes)
{
    const std::string folder = MakeTempFolder("staged");
    const std::vector<std::uint8_t> bytes(100000, 0x5A);
    {
        CStagedFile file;
        ASSERT_TRUE(file.Write(folder, bytes.data(), bytes.size()));
        ASSERT_TRUE(file.IsStaged());
        EXPECT_EQ(bytes, ReadBytes(file.TempPath())) << "complete before it gets its name";
        EXPECT_EQ(CStagedFile::PlaceResult::Placed, file.PlaceIfFree(folder + "/a.jpg"));
        EXPECT_FALSE(file.IsStaged());
    }
    {
        CStagedFile file;
        ASSERT_TRUE(file.Write(folder, bytes.data(), 10));
        EXPECT_EQ(CStagedFile::PlaceResult::NameTaken, file.PlaceIfFree(folder + "/a.jpg"));
        EXPECT_EQ(bytes, ReadBytes(folder + "/a.jpg")) << "the file that had the name is left alone";
    } // never placed: removed
    EXPECT_EQ(std::vector<std::string>{"a.jpg"}, FolderNames(folder));

    EXPECT_EQ("", FolderOfPath("a.jpg"));
    EXPECT_EQ("/", FolderOfPath("/a.jpg"));
    EXPECT_EQ("/x/y", FolderOfPath("/x/y/a.jpg"));
}

// The whole program saving into a folder that is full or read-only: each
// failed picture is reported once with the folder and the system's reason,
// leaves nothing behind and adds no thumbnail, and the next picture is saved
// whole once the cause is gone.
#include "main_window_fixture.h"

#include "app/main_form_view.h"
#include "app/snapshot_sequence.h"
#include "controls/no_scroll_list_ctrl.h"
#include "controls/skin_button.h"
#include "pictures/picture_jpeg.h"
#include "support/case_name.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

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

// A folder without write permission. Root passes over permissions, so the
// test gives up that right for the while: from before the window is made, so
// that the thread that writes the pictures, started with it, has given it up
// too (capabilities belong to each thread and are inherited from the one that
// starts it).
class ReadOnlyPermissions : public FolderFault {
public:
    ~ReadOnlyPermissions() override
    {
        Unblock();
        if (dropped_)
            SetEffectiveCapability(CAP_DAC_OVERRIDE, true);
    }
    bool Prepare(const std::string& folder, std::string&) override
    {
        folder_ = folder;
        dropped_ = geteuid() == 0 && SetEffectiveCapability(CAP_DAC_OVERRIDE, false);
        return true;
    }
    void Block() override { chmod(folder_.c_str(), 0555); }
    void Unblock() override { chmod(folder_.c_str(), 0755); }

private:
    std::string folder_;
    bool dropped_ = false;
};

struct FolderFaultCase {
    const char* what;
    std::unique_ptr<FolderFault> (*make)();
    const char* reason; // as the system words it
};

void PrintTo(const FolderFaultCase& c, std::ostream* out) { *out << c.what; }

class SaveFolderFaultTest : public MainWindowTest, public testing::WithParamInterface<FolderFaultCase> {
protected:
    CSkinButton& Photo() { return *Form().PhotoButton(); }

    // Space once the Photo button is back (the picture before is no longer
    // held), and its save's outcome.
    void TakePicture()
    {
        Frame().View().Unfreeze();
        ASSERT_TRUE(WaitFor([this] { return Photo().IsEnabled(); }, 2000));
        PressKey(' ');
        // Saved (or not) on a worker thread: until the outcome is known.
        ASSERT_TRUE(WaitFor([this] { return Form().Snapshots()->SavesPending() == 0; }, 5000));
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
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>(attempt, "Error saving picture!\n" + folder + ": " +
                                                                          GetParam().reason));
        // Not even a temporary file is left.
        EXPECT_EQ(FolderNames(folder), fault->OwnNames());
        EXPECT_EQ(Form().PictureStrip()->GetItemCount(), 0) << "no thumbnail for a picture not saved";
    }
    fault->Unblock();

    // Once the cause is gone, the next picture is saved whole.
    TakePicture();
    EXPECT_EQ(messages_.messages.size(), 2u);
    std::vector<std::string> names = FolderNames(folder);
    for (const std::string& own : fault->OwnNames())
        names.erase(std::remove(names.begin(), names.end(), own), names.end());
    ASSERT_EQ(names.size(), 1u);
    ASSERT_EQ(Form().PictureStrip()->GetItemCount(), 1);
    EXPECT_EQ(names[0], Form().PictureStrip()->GetItemText(0).utf8_string());
    CPicture saved;
    ASSERT_TRUE(DecodeJpegFile(folder + "/" + names[0], saved));
    EXPECT_EQ(saved.Width(), 640);
    EXPECT_EQ(saved.Height(), 480);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFolderFaultTest,
    testing::Values(FolderFaultCase{"FullFileSystem", [] { return std::unique_ptr<FolderFault>(new FullFileSystem); },
                                    "No space left on device"},
                    FolderFaultCase{"WritesStopHalfWay",
                                    [] { return std::unique_ptr<FolderFault>(new WritesStopHalfWay); },
                                    "File too large"},
                    FolderFaultCase{"ReadOnlyMount", [] { return std::unique_ptr<FolderFault>(new ReadOnlyMount); },
                                    "Read-only file system"},
                    FolderFaultCase{"ReadOnlyPermissions",
                                    [] { return std::unique_ptr<FolderFault>(new ReadOnlyPermissions); },
                                    "Permission denied"}),
    CaseName());

} // namespace

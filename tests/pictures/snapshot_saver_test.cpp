// Saving snapshots on the worker thread: results come back on the
// user-interface thread in the order the pictures were taken, each once its
// file is in place (or its failure known); a slow write holds up neither the
// taker nor the pictures' order; closing waits for the pictures being
// written. These tests also run under ThreadSanitizer (scripts/test.sh).
#include "pictures/snapshot_saver.h"

#include "pictures/picture_constants.h"
#include "pictures/picture_jpeg.h"

#include "picture_test_util.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/thread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr std::uint32_t kTakenAtSeconds = 1700000000u;
const Bgr kColours[] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}};

// One picture's result as the user-interface thread got it.
struct HandedBack {
    SavedSnapshot saved;
    bool onUserInterfaceThread = false;
    bool fileInPlace = false; // its file was there under its name when it came
};

class SnapshotSaverTest : public ::testing::Test {
protected:
    CSnapshotSaver::DoneFunction Record()
    {
        return [this](const SavedSnapshot& saved) {
            const bool inPlace = saved.result.written && FileExists(saved.folder + "/" + saved.result.label);
            handedBack_.push_back(HandedBack{saved, wxIsMainThread(), inPlace});
        };
    }

    // Runs the user-interface thread's event loop until count results are
    // in (or the time is up).
    bool PumpUntil(std::size_t count, int timeoutMs = 10000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        while (handedBack_.size() < count && std::chrono::steady_clock::now() < deadline) {
            while (loop->Pending())
                loop->Dispatch();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return handedBack_.size() == count;
    }

    const std::string folder_ = MakeTempFolder("saver");
    std::vector<HandedBack> handedBack_;
};

// A write held until the test lets it go, as on a disk that does not answer.
class CHeldWrites {
public:
    CSnapshotSaver::SaveFunction Save()
    {
        return [this](const std::string& folder, std::uint32_t seconds, const CPicture& picture) {
            std::unique_lock<std::mutex> lock(mutex_);
            ++started_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
            return SaveSnapshotFile(folder, seconds, picture);
        };
    }
    void WaitUntilStarted(int count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return started_ >= count; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    int Started()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return started_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int started_ = 0;
    bool released_ = false;
};

} // namespace

TEST_F(SnapshotSaverTest, PicturesComeBackInOrderOnceTheirFilesAreInPlace)
{
    CSnapshotSaver saver(Record());
    // All in one second: the names tell the order the files were written in.
    for (const Bgr& colour : kColours)
        saver.Save(folder_, kTakenAtSeconds, MakePlainPicture(320, 240, colour));
    EXPECT_EQ(saver.Pending(), 4);
    ASSERT_TRUE(PumpUntil(4));
    EXPECT_EQ(saver.Pending(), 0);

    const char* names[] = {"1700000000.jpg", "1700000000-2.jpg", "1700000000-3.jpg", "1700000000-4.jpg"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const HandedBack& back = handedBack_[i];
        EXPECT_TRUE(back.saved.result.written);
        EXPECT_EQ(back.saved.result.label, names[i]);
        EXPECT_TRUE(back.onUserInterfaceThread);
        EXPECT_TRUE(back.fileInPlace);
        CPicture file;
        ASSERT_TRUE(DecodeJpegFile(folder_ + "/" + names[i], file));
        EXPECT_TRUE(Near(kColours[i], PixelAt(file, 160, 120)));
        // The strip's thumbnail, made on the worker, of the same picture.
        ASSERT_EQ(back.saved.thumbnail.Width(), PictureConst::kThumbnailWidth);
        ASSERT_EQ(back.saved.thumbnail.Height(), PictureConst::kThumbnailHeight);
        EXPECT_TRUE(Near(kColours[i], PixelAt(back.saved.thumbnail, 64, 48), 0));
    }
}

TEST_F(SnapshotSaverTest, AFailureComesBackInItsPlaceWithItsReasonAndNoThumbnail)
{
    const std::string blocked = folder_ + "/blocked";
    std::ofstream(blocked) << "a file where the folder should be";
    CSnapshotSaver saver(Record());
    saver.Save(folder_, kTakenAtSeconds, MakePlainPicture(64, 48, kColours[0]));
    saver.Save(blocked, kTakenAtSeconds, MakePlainPicture(64, 48, kColours[1]));
    saver.Save(folder_, kTakenAtSeconds, MakePlainPicture(64, 48, kColours[2]));
    ASSERT_TRUE(PumpUntil(3));

    EXPECT_TRUE(handedBack_[0].saved.result.written);
    const SavedSnapshot& failed = handedBack_[1].saved;
    EXPECT_FALSE(failed.result.written);
    EXPECT_EQ(failed.result.error, ENOTDIR);
    EXPECT_EQ(failed.folder, blocked);
    EXPECT_TRUE(failed.thumbnail.IsEmpty());
    EXPECT_EQ(handedBack_[2].saved.result.label, "1700000000-2.jpg");
    EXPECT_EQ(FolderNames(folder_), (std::vector<std::string>{"1700000000-2.jpg", "1700000000.jpg", "blocked"}));
}

// The one taking pictures never waits for the disk: pictures are handed over
// and nothing comes back while the first write hangs; then all come, in order.
TEST_F(SnapshotSaverTest, AHangingWriteHoldsUpNeitherTheTakerNorTheOrder)
{
    CHeldWrites disk;
    CSnapshotSaver saver(Record(), disk.Save());
    saver.Save(folder_, kTakenAtSeconds, MakePlainPicture(64, 48, kColours[0]));
    disk.WaitUntilStarted(1);
    saver.Save(folder_, kTakenAtSeconds, MakePlainPicture(64, 48, kColours[1]));
    saver.Save(folder_, kTakenAtSeconds, MakePlainPicture(64, 48, kColours[2]));
    EXPECT_FALSE(PumpUntil(1, 300)) << "a result came while its write hangs";
    EXPECT_EQ(disk.Started(), 1) << "one picture at a time";
    EXPECT_EQ(saver.Pending(), 3);

    disk.Release();
    ASSERT_TRUE(PumpUntil(3));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Near(kColours[i], PixelAt(handedBack_[i].saved.thumbnail, 64, 48), 0)) << i;
}

// Closing: Finish waits for the write under way and those queued behind it
// and hands every result back at once, without the event loop.
TEST_F(SnapshotSaverTest, FinishWaitsForThePicturesBeingWrittenAndHandsThemBack)
{
    CHeldWrites disk;
    CSnapshotSaver saver(Record(), disk.Save());
    saver.Save(folder_, kTakenAtSeconds, MakePlainPicture(64, 48, kColours[0]));
    saver.Save(folder_, kTakenAtSeconds, MakePlainPicture(64, 48, kColours[1]));
    disk.WaitUntilStarted(1);
    std::thread slowDisk([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        disk.Release();
    });
    saver.Finish();
    slowDisk.join();
    ASSERT_EQ(handedBack_.size(), 2u);
    EXPECT_TRUE(handedBack_[0].fileInPlace);
    EXPECT_TRUE(handedBack_[1].fileInPlace);
    EXPECT_EQ(saver.Pending(), 0);
}

// A saver that goes without Finish still waits for its pictures' files; the
// results it no longer hands back never reach a done function that is gone.
TEST_F(SnapshotSaverTest, GoingAwayWaitsForThePicturesBeingWritten)
{
    CHeldWrites disk;
    std::atomic<int> calls{0};
    {
        CSnapshotSaver saver([&](const SavedSnapshot&) { ++calls; }, disk.Save());
        for (int i = 0; i < 3; ++i)
            saver.Save(folder_, kTakenAtSeconds, MakePlainPicture(64, 48, kColours[i]));
        disk.WaitUntilStarted(1);
        disk.Release();
    }
    EXPECT_EQ(FolderNames(folder_).size(), 3u);
    EXPECT_FALSE(PumpUntil(1, 100));
    EXPECT_EQ(calls, 0);
}

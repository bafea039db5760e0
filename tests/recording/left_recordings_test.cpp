// Recordings left behind: part files as a crash or a power cut leaves them
// (a copy of a recording's part file taken while it was being written, and
// that copy cut further) are mended at the next start into playable files
// under the recording's own name; part files with nothing playable are
// removed; part files that are not left behind (a recording under way) or
// not ours are left alone. Every outcome is a line in the recording trace.
#include "recording/left_recordings.h"
#include "recording/recording_constants.h"
#include "recording/video_recorder.h"
#include "recording/webm_clusters.h"

#include "fakes/fake_microphones.h"
#include "support/case_name.h"
#include "support/hang_guard.h"
#include "support/media_check.h"
#include "support/test_environment.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace RecordingConst;

namespace {

constexpr int kHangGuardMs = 60000;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::uint64_t ClustersEnd(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const std::uint64_t end = CompleteClustersEnd(fd);
    if (fd >= 0)
        close(fd);
    return end;
}

// The recording trace's lines while it lives.
class CTraceLines {
public:
    CTraceLines()
    {
        gst_debug_set_active(TRUE);
        gst_debug_set_threshold_for_name(kTraceCategory, GST_LEVEL_INFO);
        gst_debug_add_log_function(&CTraceLines::Log, this, nullptr);
    }
    ~CTraceLines() { gst_debug_remove_log_function_by_data(this); }

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> hold(mutex_);
        return lines_;
    }
    int CountContaining(const std::string& text) const
    {
        int count = 0;
        for (const std::string& line : Lines())
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

private:
    static void Log(GstDebugCategory* category, GstDebugLevel, const gchar*, const gchar*, gint, GObject*,
                    GstDebugMessage* message, gpointer data)
    {
        if (std::strcmp(gst_debug_category_get_name(category), kTraceCategory) != 0)
            return;
        auto* self = static_cast<CTraceLines*>(data);
        std::lock_guard<std::mutex> hold(self->mutex_);
        self->lines_.emplace_back(gst_debug_message_get(message));
    }

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// A recording's part file as it stands on the disk while the recording is
// being written (what a crash at that moment leaves), once it holds two
// complete clusters; and the same recording's file once finished. Made once.
struct LeftFiles {
    std::string asLeft;
    std::string finished;
};

const LeftFiles& Recorded()
{
    static const LeftFiles files = [] {
        LeftFiles made;
        const std::string folder = MakeTempFolder("recorded");
        SetFakeMicrophones("name=Desk Microphone,default=1");
        std::optional<RecordingResult> result;
        CVideoRecorder recorder([&](const RecordingResult& r) { result = r; });
        std::string message;
        if (!recorder.Start(folder, 1u, message))
            return made;
        const std::string part = folder + "/.1.webm.part";
        std::uint64_t firstEnd = 0;
        int fed = 0;
        const bool twoClusters = WaitWithHangGuard(
            [&] {
                const std::uint64_t end = ClustersEnd(part);
                if (firstEnd == 0)
                    firstEnd = end;
                return firstEnd != 0 && end > firstEnd;
            },
            kHangGuardMs,
            [&] {
                if (std::uint8_t* pixels = recorder.ViewFrameBuffer(kWidth, kHeight)) {
                    std::memset(pixels, (fed++ * 7) & 0xff, CPicture::RowBytesFor(kWidth, 3) * kHeight);
                    recorder.ViewFrameRead();
                }
                PumpEvents(40);
            });
        if (twoClusters)
            made.asLeft = ReadAll(part);
        recorder.Stop();
        WaitWithHangGuard([&] { return result.has_value(); }, kHangGuardMs, [] { PumpEvents(20); });
        if (result && !result->path.empty())
            made.finished = ReadAll(result->path);
        SetFakeMicrophones("");
        return made;
    }();
    return files;
}

class LeftRecordingsTest : public testing::Test {
protected:
    void SetUp() override { folder_ = MakeTempFolder("videos"); }

    // Mends the folder as a start does; what was told.
    std::vector<RecoveredRecording> Recover()
    {
        std::vector<RecoveredRecording> found;
        CLeftRecordings left([&](const RecoveredRecording& recording) { found.push_back(recording); });
        left.Start(folder_);
        EXPECT_TRUE(WaitWithHangGuard([&] { return !left.IsBusy(); }, kHangGuardMs, [] { PumpEvents(20); }));
        return found;
    }

    std::string folder_;
};

enum class Content { AsLeft, LastClusterCut, FinishedNotNamed, HeadersOnly, Empty, NotWebm };

struct LeftCase {
    const char* name;
    Content content;
    bool recovered;
};
void PrintTo(const LeftCase& c, std::ostream* out) { *out << c.name; }

class LeftPartTest : public LeftRecordingsTest, public testing::WithParamInterface<LeftCase> {
protected:
    std::string Bytes() const
    {
        const LeftFiles& files = Recorded();
        switch (GetParam().content) {
        case Content::AsLeft:
            return files.asLeft;
        case Content::LastClusterCut: {
            // The last complete cluster loses its end: only those before it are whole.
            WriteAll(folder_ + "/probe", files.asLeft);
            const std::uint64_t end = ClustersEnd(folder_ + "/probe");
            unlink((folder_ + "/probe").c_str());
            return files.asLeft.substr(0, end - 100);
        }
        case Content::FinishedNotNamed:
            return files.finished;
        case Content::HeadersOnly:
            return files.asLeft.substr(0, 200);
        case Content::Empty:
            return std::string();
        case Content::NotWebm:
            return "a note that happens to have a recording's name\n";
        }
        return std::string();
    }
};

TEST_P(LeftPartTest, IsMendedIntoAPlayableFileOrRemoved)
{
    const LeftCase& c = GetParam();
    ASSERT_FALSE(Recorded().asLeft.empty()) << "the recording to copy never had two complete clusters on the disk";
    ASSERT_FALSE(Recorded().finished.empty()) << "no finished recording";
    const std::string part = folder_ + "/.1500000000.webm.part";
    WriteAll(part, Bytes());
    CTraceLines trace;

    const std::vector<RecoveredRecording> found = Recover();

    if (!c.recovered) {
        EXPECT_TRUE(found.empty());
        EXPECT_TRUE(FolderNames(folder_).empty()) << "the part file stays";
        EXPECT_EQ(trace.CountContaining("removed: " + part), 1);
        return;
    }
    EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"1500000000.webm"});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, folder_ + "/1500000000.webm");
    EXPECT_EQ(found[0].label, "1500000000.webm");
    EXPECT_EQ(found[0].firstFrame.Width(), kWidth);
    EXPECT_EQ(found[0].firstFrame.Height(), kHeight);
    EXPECT_EQ(trace.CountContaining("recovered: " + part + " is now " + found[0].path), 1);
    ExpectPlayableRecording(found[0].path, true, 0.3);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeftPartTest,
                         testing::Values(LeftCase{"AsLeft", Content::AsLeft, true},
                                         LeftCase{"LastClusterCut", Content::LastClusterCut, true},
                                         LeftCase{"FinishedNotNamed", Content::FinishedNotNamed, true},
                                         LeftCase{"HeadersOnly", Content::HeadersOnly, false},
                                         LeftCase{"Empty", Content::Empty, false},
                                         LeftCase{"NotWebm", Content::NotWebm, false}),
                         CaseName());

// A mended recording never replaces one of the same second.
TEST_F(LeftRecordingsTest, MendedRecordingIsNumberedBesideOneOfTheSameSecond)
{
    ASSERT_FALSE(Recorded().asLeft.empty()) << "the recording to copy never had two complete clusters on the disk";
    WriteAll(folder_ + "/1500000000.webm", "earlier");
    WriteAll(folder_ + "/.1500000000.webm.part", Recorded().asLeft);
    const std::vector<RecoveredRecording> found = Recover();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].label, "1500000000-2.webm");
    EXPECT_EQ(ReadAll(folder_ + "/1500000000.webm"), "earlier");
}

// The recording under way in the folder (here this process's own; another
// instance's alike) and files whose names are not our part files' are
// neither mended nor removed, however unplayable they are.
TEST_F(LeftRecordingsTest, LeavesARecordingUnderWayAndOtherFilesAlone)
{
    const std::vector<std::string> others = {".draft.webm.part", ".0150.webm.part", "1500000000.webm.part",
                                             ".1500000000.webm.part.old", ".99999999999.webm.part",
                                             ".1500000000.recovered.webm.part"};
    for (const std::string& name : others)
        WriteAll(folder_ + "/" + name, "not a recording left behind");
    std::optional<RecordingResult> result;
    CVideoRecorder recorder([&](const RecordingResult& r) { result = r; });
    std::string message;
    ASSERT_TRUE(recorder.Start(folder_, 1700000000u, message)) << message;
    CTraceLines trace;

    EXPECT_TRUE(Recover().empty());

    std::vector<std::string> expected = others;
    expected.push_back(".1700000000.webm.part");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderNames(folder_), expected);
    for (const std::string& name : others)
        EXPECT_EQ(ReadAll(folder_ + "/" + name), "not a recording left behind") << name;
    EXPECT_EQ(trace.CountContaining("left alone"), 1) << "the recording under way";
    EXPECT_EQ(trace.CountContaining("removed"), 0);

    // The recording goes on undisturbed.
    int fed = 0;
    WaitWithHangGuard([&] { return fed >= 10; }, kHangGuardMs, [&] {
        if (std::uint8_t* pixels = recorder.ViewFrameBuffer(kWidth, kHeight)) {
            std::memset(pixels, 0x80, CPicture::RowBytesFor(kWidth, 3) * kHeight);
            recorder.ViewFrameRead();
            ++fed;
        }
        PumpEvents(40);
    });
    recorder.Stop();
    ASSERT_TRUE(WaitWithHangGuard([&] { return result.has_value(); }, kHangGuardMs, [] { PumpEvents(20); }));
    ExpectPlayableRecording(result->path, false, 0.2);
}

} // namespace

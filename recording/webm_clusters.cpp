#include "recording/webm_clusters.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The Matroska element ids the walk needs (the EBML header, the segment that
// holds everything else, and a cluster).
constexpr std::uint32_t kEbmlHeaderId = 0x1A45DFA3;
constexpr std::uint32_t kSegmentId = 0x18538067;
constexpr std::uint32_t kClusterId = 0x1F43B675;
constexpr int kLongestId = 4;
constexpr int kLongestSize = 8;

struct ElementHead {
    std::uint32_t id = 0;
    std::uint64_t size = 0;
    bool sizeUnknown = false; // still being written: every bit of the size set
    std::uint64_t dataStart = 0;
};

// A variable-length number at pos: its length comes from the leading zero
// bits of the first byte. Ids keep that marker bit, sizes do not.
bool ReadNumber(int fd, std::uint64_t pos, std::uint64_t fileSize, int longest, bool keepMarker,
                std::uint64_t& value, int& length, bool& allOnes)
{
    unsigned char bytes[kLongestSize] = {};
    if (pos >= fileSize)
        return false;
    if (pread(fd, bytes, 1, static_cast<off_t>(pos)) != 1)
        return false;
    length = 1;
    unsigned char marker = 0x80;
    while (length <= longest && !(bytes[0] & marker)) {
        ++length;
        marker >>= 1;
    }
    if (length > longest || pos + static_cast<std::uint64_t>(length) > fileSize)
        return false;
    if (length > 1 && pread(fd, bytes + 1, static_cast<std::size_t>(length - 1), static_cast<off_t>(pos + 1)) !=
                          static_cast<ssize_t>(length - 1))
        return false;
    const std::uint64_t firstBits = keepMarker ? bytes[0] : (bytes[0] & (marker - 1));
    value = firstBits;
    allOnes = firstBits == static_cast<std::uint64_t>(marker - 1);
    for (int i = 1; i < length; ++i) {
        value = (value << 8) | bytes[i];
        allOnes = allOnes && bytes[i] == 0xff;
    }
    return true;
}

bool ReadHead(int fd, std::uint64_t pos, std::uint64_t fileSize, ElementHead& head)
{
    std::uint64_t id = 0;
    int idLength = 0;
    int sizeLength = 0;
    bool ignored = false;
    if (!ReadNumber(fd, pos, fileSize, kLongestId, true, id, idLength, ignored) ||
        !ReadNumber(fd, pos + static_cast<std::uint64_t>(idLength), fileSize, kLongestSize, false, head.size,
                    sizeLength, head.sizeUnknown))
        return false;
    head.id = static_cast<std::uint32_t>(id);
    head.dataStart = pos + static_cast<std::uint64_t>(idLength + sizeLength);
    return true;
}

} // namespace

std::uint64_t CompleteClustersEnd(int fd)
{
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || info.st_size <= 0)
        return 0;
    const auto fileSize = static_cast<std::uint64_t>(info.st_size);
    ElementHead head;
    if (!ReadHead(fd, 0, fileSize, head) || head.id != kEbmlHeaderId || head.sizeUnknown)
        return 0;
    ElementHead segment;
    if (!ReadHead(fd, head.dataStart + head.size, fileSize, segment) || segment.id != kSegmentId)
        return 0;
    // An unfinished file's segment has no size yet; a finished one's may
    // reach past the end of a copy cut short.
    std::uint64_t segmentEnd = fileSize;
    if (!segment.sizeUnknown && segment.dataStart + segment.size < fileSize)
        segmentEnd = segment.dataStart + segment.size;

    std::uint64_t lastClusterEnd = 0;
    std::uint64_t pos = segment.dataStart;
    ElementHead element;
    while (pos < segmentEnd && ReadHead(fd, pos, segmentEnd, element)) {
        // A part whose size was never written is the one the writing stopped in.
        if (element.sizeUnknown || element.size > segmentEnd - element.dataStart)
            break;
        const std::uint64_t end = element.dataStart + element.size;
        if (element.id == kClusterId)
            lastClusterEnd = end;
        pos = end;
    }
    return lastClusterEnd;
}

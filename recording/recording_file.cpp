/*
 * Builds the paths of a recording's part files from a folder and a number of seconds, and
 * recognises part-file names by exact prefix, digits and suffix. It also moves a part file to its
 * final name without overwriting another recording. A parsed name gives back the seconds
 * RecordingPartPath was given, because the parser accepts only the digits std::to_string writes.
 */
#include "recording/recording_file.h"

#include "recording/recording_constants.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace RecordingConst;

namespace {

// PlaceRecording tries at most this many numbered names for one number of seconds; past it, the
// part file stays.
constexpr int kMostNumbers = 1000;

// The most digits of a number of seconds (a 32-bit one).
constexpr std::size_t kMostDigits = 10;

} // namespace

std::string PathInFolder(const std::string& folder, const std::string& name)
{
    // An empty folder gives the bare name, and a trailing slash is not doubled: "rec/" and "rec"
    // with "a" both give "rec/a".
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string RecordingPartPath(const std::string& folder, std::uint32_t seconds)
{
    return PathInFolder(folder, kPartPrefix + std::to_string(seconds) + kExtension + kPartSuffix);
}

std::string RecoveredPartPath(const std::string& folder, std::uint32_t seconds)
{
    return PathInFolder(folder, kPartPrefix + std::to_string(seconds) + kRecoveredInfix + kExtension + kPartSuffix);
}

bool ParseRecordingPartName(const std::string& name, std::uint32_t& seconds)
{
    const std::string prefix = kPartPrefix;
    const std::string suffix = std::string(kExtension) + kPartSuffix;
    // At least one character must lie between prefix and suffix.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Leading zeros are refused, so only std::to_string's spelling passes: "07" fails, "0" passes.
    if (digits.size() > kMostDigits || (digits.size() > 1 && digits[0] == '0'))
        return false;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Ten digits reach 9999999999, above UINT32_MAX; the 64-bit sum holds it, so it can be refused
    // here.
    if (value > UINT32_MAX)
        return false;
    seconds = static_cast<std::uint32_t>(value);
    return true;
}

std::string PlaceRecording(const std::string& partPath, const std::string& folder, std::uint32_t seconds)
{
    // Number 1 gives "<seconds>", 2 gives "<seconds>-2", and so on.
    for (int number = 1; number <= kMostNumbers; ++number) {
        std::string name = std::to_string(seconds);
        if (number > 1)
            name += "-" + std::to_string(number);
        const std::string path = PathInFolder(folder, name + kExtension);
        // With RENAME_NOREPLACE, an existing file makes the rename fail with EEXIST rather than be
        // replaced, so the next number is tried.
        if (renameat2(AT_FDCWD, partPath.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
            return path;
        // A file system without the no-replace rename: look first.
        if (errno == EINVAL && access(path.c_str(), F_OK) != 0)
            return std::rename(partPath.c_str(), path.c_str()) == 0 ? path : std::string();
        // Other failures end the search; EINVAL with the name already taken moves on to the next
        // number.
        if (errno != EEXIST && errno != EINVAL)
            return std::string();
    }
    return std::string();
}

bool IsRecordingName(const std::string& name)
{
    const std::string extension = kExtension;
    return name.size() > extension.size() &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

#include "recording/recording_file.h"

#include "recording/recording_constants.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace RecordingConst;

namespace {

constexpr int kMostNumbers = 1000;

std::string Join(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace

std::string RecordingPartPath(const std::string& folder, std::uint32_t seconds)
{
    return Join(folder, kPartPrefix + std::to_string(seconds) + kExtension + kPartSuffix);
}

std::string PlaceRecording(const std::string& partPath, const std::string& folder, std::uint32_t seconds)
{
    for (int number = 1; number <= kMostNumbers; ++number) {
        std::string name = std::to_string(seconds);
        if (number > 1)
            name += "-" + std::to_string(number);
        const std::string path = Join(folder, name + kExtension);
        if (renameat2(AT_FDCWD, partPath.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
            return path;
        // A file system without the no-replace rename: look first.
        if (errno == EINVAL && access(path.c_str(), F_OK) != 0)
            return std::rename(partPath.c_str(), path.c_str()) == 0 ? path : std::string();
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

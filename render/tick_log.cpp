/*
 * Writes monotonic tick times, in microseconds, to the file named by an environment variable.
 * Record stores each time in a fixed array, and Flush writes the stored times out, one decimal
 * number per line, then empties the array.
 */
#include "render/tick_log.h"

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdlib>
#include <cstring>

std::unique_ptr<CTickLog> CTickLog::FromEnvironment()
{
    const char* path = std::getenv(RenderConst::kTickLogVariable);
    // An empty value counts as unset, so no file is opened.
    if (!path || !*path)
        return nullptr;
    return Open(path);
}

std::unique_ptr<CTickLog> CTickLog::Open(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", RenderConst::kTickLogVariable, path.c_str(),
                     std::strerror(errno));
        return nullptr;
    }
    return std::unique_ptr<CTickLog>(new CTickLog(file));
}

CTickLog::~CTickLog()
{
    Flush();
    std::fclose(file_);
}

void CTickLog::Record()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    times_[count_++] = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    // Flushing exactly when the array is full keeps count_ inside it.
    if (count_ == static_cast<int>(times_.size()))
        Flush();
}

void CTickLog::Flush()
{
    for (int i = 0; i < count_; ++i)
        std::fprintf(file_, "%" PRId64 "\n", times_[i]);
    std::fflush(file_);
    count_ = 0;
}

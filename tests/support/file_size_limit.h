// Makes this process's writes fail past a few kilobytes, as on a full disk:
// a file size limit (writes then fail with EFBIG; SIGXFSZ is ignored while
// the limit holds, so the process goes on). Works where no small file system
// can be mounted, and as root, whom folder permissions do not stop.
#pragma once

#include <sys/resource.h>

#include <csignal>

class CFileSizeLimit {
public:
    static constexpr rlim_t kLimitBytes = 4096;

    CFileSizeLimit() = default;
    ~CFileSizeLimit() { Lift(); }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

    void Impose()
    {
        if (imposed_)
            return;
        getrlimit(RLIMIT_FSIZE, &saved_);
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = kLimitBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        imposed_ = true;
    }

    void Lift()
    {
        if (!imposed_)
            return;
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
        imposed_ = false;
    }

private:
    bool imposed_ = false;
    rlimit saved_{};
    void (*savedHandler_)(int) = SIG_DFL;
};

// Limits the process to no new file descriptors while it lives, so every open fails with EMFILE ("too
// many open files"), as on a device that ran out of them.
#pragma once
#include <sys/resource.h>

namespace testing_support {

class NoFreeFileDescriptors {
public:
    NoFreeFileDescriptors() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit none = saved_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoFreeFileDescriptors() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    NoFreeFileDescriptors(const NoFreeFileDescriptors&) = delete;
    NoFreeFileDescriptors& operator=(const NoFreeFileDescriptors&) = delete;

private:
    rlimit saved_{};
};

}  // namespace testing_support

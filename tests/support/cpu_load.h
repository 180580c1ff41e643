// CpuLoad: a busy process on every core while it lives, below the test's own priority, so the run under
// test has a loaded machine: its frames come late and unevenly, its threads wait for a core. The busy
// processes die with the test, also when it fails half-way.
#pragma once
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace testing_support {

class CpuLoad {
public:
    explicit CpuLoad(int niceness = 10) {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                setpriority(PRIO_PROCESS, 0, niceness);
                volatile unsigned long spin = 0;
                for (;;) spin = spin + 1;
            }
            if (pid > 0) busy_.push_back(pid);
        }
    }
    ~CpuLoad() {
        for (const pid_t pid : busy_) kill(pid, SIGKILL);
        for (const pid_t pid : busy_) waitpid(pid, nullptr, 0);
    }
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;

private:
    std::vector<pid_t> busy_;
};

}  // namespace testing_support

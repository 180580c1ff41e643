// Loop signals: two flags set by the handlers and taken by the loop.
#include "engine/platform/desktop/loop_signals.h"

#include <csignal>

namespace engine::desktop {
namespace {

volatile std::sig_atomic_t g_stateRequested = 0;
volatile std::sig_atomic_t g_quitRequested = 0;
extern "C" void OnStateSignal(int) { g_stateRequested = 1; }
extern "C" void OnQuitSignal(int) { g_quitRequested = 1; }

bool Take(volatile std::sig_atomic_t& flag) {
    if (!flag) return false;
    flag = 0;
    return true;
}

}  // namespace

void CatchLoopSignals() {
    std::signal(SIGUSR1, OnStateSignal);
    std::signal(SIGTERM, OnQuitSignal);
    std::signal(SIGINT, OnQuitSignal);
}

bool TakeStateRequest() { return Take(g_stateRequested); }
bool TakeQuitRequest() { return Take(g_quitRequested); }

}  // namespace engine::desktop

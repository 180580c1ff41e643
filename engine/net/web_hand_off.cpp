// Stamping a transfer with its hand-off frame at the send, and the wait at that frame.
#include "engine/net/web_hand_off.h"

#include <chrono>
#include <thread>

#include "engine/core/runtime.h"
#include "engine/net/web_transfer.h"

namespace engine::detail {
namespace {

bool FixedFrames() {
    if (!Runtime::Exists()) return false;
    const WebHandOff* handOff = Runtime::Get().FindSystem<WebHandOff>();
    return handOff && handOff->fixedFrames;
}

}  // namespace

void SendWebTransfer(const std::shared_ptr<WebTransfer>& t, double delaySeconds) {
    t->fixedFrames = FixedFrames();
    if (t->fixedFrames) {
        t->handOffAt = Runtime::Get().time().unscaledTime + (delaySeconds > 0 ? delaySeconds : 0);
        t->sentAt = std::chrono::steady_clock::now();
    }
    StartWebTransfer(t);
}

HandOff TakeWebTransfer(WebTransfer& t) {
    const auto finished = [&t] { return t.finished.load(std::memory_order_acquire); };
    if (!t.fixedFrames) return finished() ? HandOff::Finished : HandOff::NotYet;
    if (Runtime::Get().time().unscaledTime < t.handOffAt) return HandOff::NotYet;
    // The backend's own timeout ends the transfer first when it works; the second after it is a margin.
    const double waitSeconds = t.timeoutMs > 0 ? double(t.timeoutMs) / 1000.0 + 1.0 : WebHandOff::kLongestWaitSeconds;
    const auto deadline =
        t.sentAt + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(waitSeconds));
    while (!finished() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (finished()) return HandOff::Finished;
    t.abort.store(true, std::memory_order_relaxed);  // its worker ends on its own
    return HandOff::NoAnswer;
}

}  // namespace engine::detail

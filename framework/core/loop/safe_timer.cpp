// SafeTimer: the queue, the countdown and the removal of finished timers.
#include "framework/core/loop/safe_timer.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace GameEngine::Core {

SafeTimer::SafeTimer() {
    queue_.reserve(16);
    runnings_.reserve(16);
    remove_.reserve(16);
}

void SafeTimer::Add(float timer, std::function<void()> onFinish) {
    queue_.push_back(Data{timer, std::move(onFinish), ++lastId_});
}

void SafeTimer::Update(float deltaTime) {
    std::move(queue_.begin(), queue_.end(), std::back_inserter(runnings_));
    queue_.clear();

    // Actions only ever append to queue_, so runnings_ keeps its size and place while this runs.
    for (std::size_t i = 0; i < runnings_.size(); ++i) {
        Data& d = runnings_[i];
        d.timer -= deltaTime;
        if (d.timer > 0) continue;
        if (d.action) d.action();
        remove_.push_back(runnings_[i].id);
    }

    for (std::uint64_t id : remove_) {
        auto it = std::find_if(runnings_.begin(), runnings_.end(), [id](const Data& d) { return d.id == id; });
        if (it != runnings_.end()) runnings_.erase(it);
    }
    remove_.clear();
}

}  // namespace GameEngine::Core

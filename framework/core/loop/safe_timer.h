// SafeTimer: countdown actions that may be added to while they run.
//
// A timer added with Add waits in a queue until the next Update, which moves it to the running list
// and subtracts that update's whole delta from it; so a timer of 0 seconds or less fires on the next
// update. Timers added from inside an action land in the queue and never disturb the running list.
//
// Gotcha: an exception escaping an action is not caught here. It leaves Update at once, before the
// finished timers are taken out, so the throwing timer and every timer that fired before it in that
// update stay in the running list and fire again on the next update.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace GameEngine::Core {

class SafeTimer {
public:
    struct Data {
        float timer = 0;              // seconds left
        std::function<void()> action;  // may be empty
        std::uint64_t id = 0;         // tells two timers with equal fields apart
    };

    SafeTimer();

    void Add(float timer, std::function<void()> onFinish);
    void Update(float deltaTime);

    // Added since the last update, oldest first.
    const std::vector<Data>& queue() const { return queue_; }
    // Running, in the order they were added.
    const std::vector<Data>& runnings() const { return runnings_; }

private:
    std::vector<Data> queue_;
    std::vector<Data> runnings_;
    // Ids of timers that finished in the current update, in the order they finished. An update that
    // an action's exception cut short leaves its ids here; the next update removes them too (removing
    // an id twice is harmless).
    std::vector<std::uint64_t> remove_;
    std::uint64_t lastId_ = 0;
};

}  // namespace GameEngine::Core

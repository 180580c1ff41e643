// SdkSubscriptions: the SDK events a component joined, left together when it goes.
//
// SDK objects outlive the components that listen to them, so every handler must be removed when its
// component is destroyed; each handler also receives the component's Ref so an answer already queued
// for delivery finds nothing to touch.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/runtime_values.h"

namespace QuorvaneSDK {

class SdkSubscriptions {
public:
    SdkSubscriptions() = default;
    SdkSubscriptions(const SdkSubscriptions&) = delete;
    SdkSubscriptions& operator=(const SdkSubscriptions&) = delete;
    ~SdkSubscriptions() { LeaveAll(); }

    template <class... Args, class F>
    void Join(engine::Event<Args...>& event, F&& handler) {
        engine::Subscription s = event.Add(std::forward<F>(handler));
        leave_.push_back([&event, s] { event.Remove(s); });
    }
    // An event kept as a game-wide value of the run (the components leave before the run's values go).
    template <class... Args, class F>
    void Join(const engine::RuntimeValue<engine::Event<Args...>>& event, F&& handler) {
        Join(event.get(), std::forward<F>(handler));
    }
    void LeaveAll() {
        for (auto& leave : leave_) leave();
        leave_.clear();
    }

private:
    std::vector<std::function<void()>> leave_;
};

}  // namespace QuorvaneSDK

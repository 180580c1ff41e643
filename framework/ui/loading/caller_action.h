// CallerAction: a parameterless callback that belongs to the component that asked for it.
//
// A transition runs its action a whole second after the request; by then the caller may be gone (the
// home button pressed during a level's finish pause destroys the level controller). An action made
// with a caller is dropped once that caller is destroyed; one made without runs whenever it is due.
//
//   CallerAction(*this, [this] { ShowFailedPanel(); })   dropped when *this is gone
//   CallerAction([] { ... })                             always runs
//   CallerAction()                                       none: nothing to run
#pragma once
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace GameEngine::Core::Loading {

class CallerAction {
public:
    CallerAction() = default;
    CallerAction(std::nullptr_t) {}  // NOLINT: "no action" reads as none, as in the game's rules
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<void, F&> &&
                                                !std::is_same_v<std::decay_t<F>, CallerAction>>>
    CallerAction(F&& call) : call_(std::forward<F>(call)) {}  // NOLINT: a plain lambda is an unbound action
    CallerAction(engine::Component& caller, std::function<void()> call)
        : call_(std::move(call)), caller_(&caller), bound_(true) {}

    // An action is present when it has something to call.
    explicit operator bool() const { return bool(call_); }
    // Whether running it now would call it: present, and its caller (if it has one) still alive.
    bool Runnable() const { return call_ && (!bound_ || caller_); }
    // Calls it when Runnable; otherwise does nothing.
    void operator()() const {
        if (Runnable()) call_();
    }

private:
    std::function<void()> call_;
    engine::Ref<engine::Component> caller_;
    bool bound_ = false;
};

}  // namespace GameEngine::Core::Loading

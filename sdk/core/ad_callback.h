// AdCallback: what an ad call reports back to its caller (true: the ad did its job), tied to the
// component that asked.
//
// An ad's answer may come long after the request: a rewarded video's reward after its close, when the
// level that asked may be gone. A callback made with an owner is dropped, never called, once that owner
// is destroyed; one made without an owner always runs.
//
//   AdCallback(*this, [this](bool ok) { OnSkipped(ok); })   dropped when *this is gone
//   AdCallback([](bool) { ... })                            always runs
#pragma once
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace QuorvaneSDK {

class AdCallback {
public:
    AdCallback() = default;
    AdCallback(std::nullptr_t) {}  // NOLINT: "no callback" reads as none
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, bool> &&
                                                !std::is_same_v<std::decay_t<F>, AdCallback>>>
    AdCallback(F&& call) : call_(std::forward<F>(call)) {}  // NOLINT: a plain lambda has no owner
    AdCallback(engine::Component& owner, std::function<void(bool)> call)
        : call_(std::move(call)), owner_(&owner), owned_(true) {}

    explicit operator bool() const { return bool(call_); }
    // Calls it unless its owner is gone.
    void operator()(bool success) const {
        if (call_ && (!owned_ || owner_)) call_(success);
    }

private:
    std::function<void(bool)> call_;
    engine::Ref<engine::Component> owner_;
    bool owned_ = false;
};

}  // namespace QuorvaneSDK

// ButtonEvents: one callback joined to the OnPointer events of the three hold buttons, told which
// button each event came from. Leave() (or the destructor) removes exactly these registrations from
// the buttons still alive.
#pragma once
#include <array>
#include <functional>

#include "app/replay/input_script.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "gameplay/core/action_button.h"

namespace Replay {

using HoldButtons = std::array<engine::Ref<ActionButton>, 3>;  // by Button: left, right, jump

class ButtonEvents {
public:
    ButtonEvents() = default;
    ~ButtonEvents() { Leave(); }
    ButtonEvents(const ButtonEvents&) = delete;
    ButtonEvents& operator=(const ButtonEvents&) = delete;

    // Joins the buttons present in `buttons`; joining again first leaves the earlier ones.
    void Join(const HoldButtons& buttons, const std::function<void(Button, bool)>& callback);
    void Leave();

private:
    HoldButtons buttons_;
    std::array<engine::Subscription, 3> joined_{};
};

}  // namespace Replay

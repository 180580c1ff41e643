// InputController's button operations and queries.
#include "gameplay/core/input_controller.h"

namespace Core {

// Stores which buttons are held and works out direction and jump only when asked, so lock and
// reversal apply to buttons already down.
void InputController::PressLeft(bool pressed) {
    deviceInputLeft_ = pressed;
    if (!pressed && !deviceInputRight_) OnResetMove.Invoke();
}

void InputController::PressRight(bool pressed) {
    deviceInputRight_ = pressed;
    if (!pressed && !deviceInputLeft_) OnResetMove.Invoke();
}

void InputController::PressJump(bool pressed) { deviceInputJump_ = pressed; }

// With both directions held OnResetMove is raised once, by the right release; with only left or
// neither held, both calls raise it.
void InputController::ReleaseInput() {
    PressJump(false);
    PressLeft(false);
    PressRight(false);
}

int InputController::RetrieveMoveInput() const {
    if (lockInput) return 0;
    const int d = (deviceInputRight_ ? 1 : 0) - (deviceInputLeft_ ? 1 : 0);
    return reverseInput ? -d : d;
}

bool InputController::RetrieveJumpInput() const { return !lockInput && deviceInputJump_; }

}  // namespace Core

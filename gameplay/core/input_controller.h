// InputController: the character's input state, fed by the three on-screen hold buttons (left, right,
// jump) and read every frame by movement.
//
// The held flags always follow the buttons; lockInput makes both queries report nothing without
// forgetting what is held, so clearing the lock while a button is held makes it count again at once.
// reverseInput negates the horizontal direction. OnResetMove is raised whenever a direction button is
// released and the other one is not held: subscribers must tolerate repeats (ReleaseInput may raise
// it twice).
#pragma once
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Core {

class InputController : public engine::Component {
public:
    bool lockInput = false;
    bool reverseInput = false;
    // Raised when horizontal input stops (both direction buttons released).
    engine::Event<> OnResetMove;

    void PressLeft(bool pressed);
    void PressRight(bool pressed);
    void PressJump(bool pressed);
    // PressJump(false), PressLeft(false), PressRight(false), in this order.
    void ReleaseInput();

    // -1, 0 or +1: right minus left, negated when reversed; 0 while locked or with both held.
    int RetrieveMoveInput() const;
    // The jump button is held and the input is not locked.
    bool RetrieveJumpInput() const;

    bool deviceInputJump() const { return deviceInputJump_; }
    bool deviceInputLeft() const { return deviceInputLeft_; }
    bool deviceInputRight() const { return deviceInputRight_; }

private:
    bool deviceInputJump_ = false;
    bool deviceInputLeft_ = false;
    bool deviceInputRight_ = false;
};

}  // namespace Core

// HostControls: feeds the three on-screen hold buttons to the live level's input, as the level
// controller does: each press or release asks for a short vibration, then reaches PressLeft,
// PressRight or PressJump of `input`. Events are ignored while no level input is set. It starts the
// background music when it starts, as the level controller does.
//
// The buttons are joined in Awake and left in OnDestroy, so set the references before the component
// wakes (inside an AwakeBatch).
#pragma once
#include "app/replay/button_events.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "gameplay/core/input_controller.h"

namespace Replay {

class HostControls : public engine::Component {
public:
    HoldButtons buttons;  // btn_left, btn_right, btn_jump
    engine::Ref<Core::InputController> input;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { events_.Leave(); }

private:
    void Forward(Button button, bool pressed);

    ButtonEvents events_;
};

}  // namespace Replay

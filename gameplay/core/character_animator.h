// CharacterAnimator: turns the character's input and grounded state into one of three animation
// states ("Idle", "Walk", "Jump") and faces the visual left or right.
//
// Idle and Walk follow the input while grounded; leaving the ground switches to Jump, which input
// never changes; landing goes back to Idle, or Walk while a direction is held. A state is played once
// per change, at the next late frame update, not every frame. The facing follows the input also in
// the air.
#pragma once
#include "engine/animation/animation_player.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Core {

class CharacterAnimator : public engine::Component {
public:
    enum class State { Idle = 0, Walk = 1, Jump = 2 };

    // The animation player on the character's visual child (content).
    engine::Ref<engine::AnimationPlayer> animator;

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
    }

    // Called by Move when the direction changes: -1, 0 or +1.
    void SetInputValue(int value);
    // Called by Jump every late frame update.
    void SetOnGrounded(bool value);

    State currentState() const { return currentState_; }

protected:
    // Checks that content gave the animation component (an error when not; the states are then not played).
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    State currentState_ = State::Idle;
    // Local scale of the animation player's object; its x sign is the facing.
    engine::Vec3 localScale_{1, 1, 1};
    int inputValue_ = 0;
    bool groundedValue_ = false;
    // The state changed and is played at the next late frame update.
    bool flag_ = false;
};

}  // namespace Core

// Move: the character's horizontal run. While a direction is held every fixed step sets the body's
// horizontal speed to maxSpeed in that direction; the direction's changes (for the animator and the
// step sounds) are taken once per frame. With no direction the
// horizontal speed is left to physics, except that releasing both direction buttons (OnResetMove)
// zeroes it at once. Steps sound every durationFootSound seconds while running on the ground,
// alternating the two step clips (2, 1, 2 …); the first plays in the first late update on the ground.
//
// Finds its physics body, Ground and InputController on its own object when it is created; with one
// missing it raises NullReferenceError naming it and stays disabled (a missing animator is named
// too, and the run works on without it).
#pragma once
#include "engine/content/field_table.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/component.h"
#include "gameplay/core/character_animator.h"
#include "gameplay/core/ground.h"
#include "gameplay/core/input_controller.h"

namespace Core {

class Move : public engine::Component {
public:
    // World units per second while a direction is held (content).
    float maxSpeed = 4;
    // Receives direction changes (content).
    engine::Ref<CharacterAnimator> animator;
    // Seconds between step sounds (content).
    float durationFootSound = 0.5f;

    template <class V>
    void Fields(V& v) {
        v("maxSpeed", maxSpeed, engine::FieldRange{0, 100});
        v("animator", animator);
        v("durationFootSound", durationFootSound);
    }

    // The last direction read: -1, 0 or +1.
    int direction() const { return direction_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void StopHorizontal();

    engine::Ref<InputController> inputController;
    engine::Ref<engine::PhysicsBody> body;
    engine::Ref<Ground> ground;
    int direction_ = 0;
    float timerPlayAudio = 0;
    // Index (1 or 2) of the step clip played last.
    int audioId = 1;
    engine::Subscription resetMove_;
};

}  // namespace Core

// Jump: the character's take-off, coyote time and gravity.
//
// A jump request is latched every frame while the button is held and consumed by the next fixed
// step. A take-off happens only at jump phase 0 (at most one between two groundings) and needs ground
// contact, a ground probe hit, the coyote window (coyoteTime seconds after the last ground contact)
// or a spare air jump. Its speed is computed from jumpHeight and the world's gravity; it replaces a
// downward speed and never lowers an upward one. Gravity is scaled up while rising and more while
// falling.
//
// The probes are two short rays down from the bottom edge of a box the size of the object's local
// scale, 0.25 units inside each side, against groundMask: the mask must not include the character's
// own layer. Finds its physics body, Ground and InputController on its own object when created;
// with one missing it raises NullReferenceError naming it and stays disabled (a missing animator is
// named too, and the jump works on without it).
#pragma once
#include "engine/content/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/component.h"
#include "gameplay/core/character_animator.h"
#include "gameplay/core/ground.h"
#include "gameplay/core/input_controller.h"

namespace Core {

class Jump : public engine::Component {
public:
    // Content, each within the range Fields declares for it (a level cannot set a negative height).
    float jumpHeight = 3;
    int maxAirJumps = 0;
    float downwardMovementMultiplier = 3;
    float upwardMovementMultiplier = 1.7f;
    float deltaBuffer = 0.05f;
    float coyoteTime = 0.2f;
    // Physics layers the ground probes can hit (bit n for layer n).
    int groundMask = 0;
    // Receives the grounded state (content).
    engine::Ref<CharacterAnimator> animator;

    template <class V>
    void Fields(V& v) {
        v("jumpHeight", jumpHeight, engine::FieldRange{0, 50});
        v("maxAirJumps", maxAirJumps, engine::FieldRange{0, 5});
        v("downwardMovementMultiplier", downwardMovementMultiplier, engine::FieldRange{0, 50});
        v("upwardMovementMultiplier", upwardMovementMultiplier, engine::FieldRange{0, 50});
        v("deltaBuffer", deltaBuffer, engine::FieldRange{0, 1});
        v("coyoteTime", coyoteTime, engine::FieldRange{0, 1});
        v("groundMask", groundMask);
        v("animator", animator);
    }

    // Take-offs since the character was last on the ground.
    int jumpPhase() const { return jumpPhase_; }
    // The result of this frame's ground probes.
    bool isGrounded() const { return isGrounded_; }

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    bool CheckIfGrounded() const;
    void TakeOff();

    engine::Ref<InputController> inputController;
    engine::Ref<engine::PhysicsBody> body;
    engine::Ref<Ground> ground;
    engine::Vec2 velocity{0, 0};
    int jumpPhase_ = 0;
    float defaultGravityScale = 1;
    float jumpSpeed = 0;
    bool desiredJump = false;
    bool onGround = false;
    bool isGrounded_ = false;
    bool tookOff_ = false;  // the previous fixed step took off
};

}  // namespace Core

// Jump: latch and probe per frame, take-off and gravity per fixed step.
#include "gameplay/core/jump.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "gameplay/core/required.h"
#include "gameplay/sound/game_sound.h"

namespace Core {

void Jump::Awake() {
    body = GetComponent<engine::PhysicsBody>();
    ground = GetComponent<Ground>();
    inputController = GetComponent<InputController>();
    defaultGravityScale = 1;
    Collaborators(*this, "Core.Jump")
        .Need(body, "PhysicsBody")
        .Need(ground, "Core.Ground")
        .Need(inputController, "Core.InputController")
        .Want(animator, "animator")
        .Check();
}

void Jump::Update() {
    desiredJump = desiredJump || inputController->RetrieveJumpInput();
    isGrounded_ = CheckIfGrounded();
}

bool Jump::CheckIfGrounded() const {
    const engine::Vec3 p = transform().position();
    const engine::Vec3 s = transform().localScale();
    const float bottom = p.y - s.y / 2;
    auto& world = engine::PhysicsWorld::Get();
    const engine::Vec2 down{0, -1};
    return world.RayCastAny({p.x - s.x / 2 + 0.25f, bottom}, down, deltaBuffer, groundMask) ||
           world.RayCastAny({p.x + s.x / 2 - 0.25f, bottom}, down, deltaBuffer, groundMask);
}

void Jump::FixedUpdate() {
    // Box2D evaluates a step's contacts before it moves the bodies, so the step that took off still
    // reports the floor. Counting that report would end the jump phase one step into the jump and
    // let a press while rising take off again (through the coyote window).
    onGround = ground->OnGround() && !tookOff_;
    tookOff_ = false;
    velocity = body->velocity();
    if (onGround) jumpPhase_ = 0;
    if (desiredJump) {
        desiredJump = false;
        if (jumpPhase_ <= 0) TakeOff();
    }
    const float vy = body->velocity().y;
    body->SetGravityScale(vy > 0 ? upwardMovementMultiplier : vy < 0 ? downwardMovementMultiplier : defaultGravityScale);
    body->SetVelocity(velocity);
}

void Jump::TakeOff() {
    const bool allowed = jumpPhase_ < maxAirJumps || (jumpPhase_ <= 0 && isGrounded_) || onGround ||
                         engine::Time::time() < ground->LastTimeOnGround() + coyoteTime;
    if (!allowed) return;
    GameSound::PlayJump();
    jumpPhase_ += 1;
    tookOff_ = true;
    const float g = engine::PhysicsWorld::Get().gravity().y;
    jumpSpeed = std::sqrt(-2.0f * g * jumpHeight);
    if (velocity.y > 0) jumpSpeed = std::max(jumpSpeed - velocity.y, 0.0f);
    else if (velocity.y < 0) jumpSpeed = jumpSpeed + std::abs(velocity.y);
    velocity.y += jumpSpeed;
}

void Jump::LateUpdate() {
    if (animator) animator->SetOnGrounded(ground->OnGround());
}

}  // namespace Core

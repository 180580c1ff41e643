// ActionMoveX: the stepped motion, the push and the contact record.
#include "gameplay/trap/action_move_x.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "gameplay/core/input_controller.h"
#include "gameplay/core/required.h"
#include "gameplay/sound/game_sound.h"

namespace Trap {

void ActionMoveX::OnInvokeLogic() {
    engine::Transform& piece = Core::Required(container, "container").transform();
    GameSound::PlayActionMove();
    moving_ = true;
    timer = duration;
    distanceX = to - piece.localPosition().x;
    // Without a positive duration the first step puts the piece on `to`, so the speed does not matter.
    deltaMovingX = duration > 0 ? distanceX / duration : 0;
    greater = deltaMovingX > 0;
}

void ActionMoveX::FixedUpdate() {
    if (moving_ && container) {
        engine::Transform& piece = container->transform();
        const float dt = engine::Time::fixedDeltaTime();
        timer -= dt;
        const engine::Vec3 p = piece.localPosition();
        const float s = greater ? 1.0f : -1.0f;
        // The arrival test looks at the place before this step's move, so the piece may pass `to` by
        // one step and is put exactly on it one step later.
        if (s * (to - p.x) <= 0 || timer <= 0) moving_ = false;
        piece.SetLocalPosition({moving_ ? p.x + dt * deltaMovingX : to, p.y, 0});
    }
    if (trigger && moving_ && target) target->AddImpulse({offsetX * force, 0});
}

void ActionMoveX::OnCollisionEnter(const engine::Collision& collision) {
    if (hasTrigger || !collision.collider) return;
    if (!collision.collider->GetComponent<Core::InputController>() || !collision.body || !container) return;
    target = collision.body;
    offsetX = collision.body->transform().position().x > container->transform().position().x ? 1.0f : -1.0f;
    trigger = true;
    hasTrigger = true;
}

void ActionMoveX::OnCollisionExit(const engine::Collision& /*collision*/) { trigger = false; }

}  // namespace Trap

// Ground's contact evaluation.
#include "gameplay/core/ground.h"

#include "engine/core/time.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_body.h"

namespace Core {

// Enter and stay both feed Evaluate, which can only set onGround_, while an exit clears it
// together with the friction.
void Ground::OnCollisionEnter(const engine::Collision& collision) { Evaluate(collision); }
void Ground::OnCollisionStay(const engine::Collision& collision) { Evaluate(collision); }

void Ground::OnCollisionExit(const engine::Collision& /*collision*/) {
    onGround_ = false;
    friction_ = 0;
}

void Ground::Evaluate(const engine::Collision& collision) {
    for (const engine::ContactPoint& contact : collision.contacts) {
        normal = contact.normal;
        // Keeps an earlier floor hit: normals (0, 1) then (1, 0) leave this true, and the wall
        // contact refreshes the time too.
        onGround_ = onGround_ || normal.y >= 0.9f;
        if (onGround_) lastTimeOnGround_ = engine::Time::time();
    }
    if (!collision.body) return;
    material = collision.body->sharedMaterial();
    friction_ = material ? material->friction : 0;
}

}  // namespace Core

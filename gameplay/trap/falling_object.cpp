// FallingObject's landing test.
#include "gameplay/trap/falling_object.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "gameplay/core/move.h"
#include "gameplay/trap/game_end.h"

namespace Trap {
namespace {

// A normal within about 45 degrees of straight up: the block's underside on the character's top.
constexpr float kFromBelow = 0.7f;

}  // namespace

void FallingObject::Awake() {
    if (!GetComponent<engine::BoxCollider>())
        engine::Log::Warning(fmt::format("Trap.FallingObject on '{0}' has no BoxCollider; it never lands on the character",
                                         gameObject().name()));
}

float FallingObject::Height() const { return transform().position().y; }

void FallingObject::FixedUpdate() {
    // A tweened block is already where this step takes it, a falling body where the last step left
    // it: at a contact after this step, the height of the step before is above a block coming down
    // either way.
    const float y = Height();
    previousStepY_ = measured_ ? stepY_ : y;
    stepY_ = y;
    measured_ = true;
}

void FallingObject::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider || !collision.collider->GetComponent<Core::Move>()) return;
    if (!measured_ || Height() >= previousStepY_) return;
    for (const engine::ContactPoint& contact : collision.contacts) {
        if (contact.normal.y >= kFromBelow) {
            FinishAttempt(false, 0.5f, true);
            return;
        }
    }
}

}  // namespace Trap

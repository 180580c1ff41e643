// FallingObject's landing test.
#include "gameplay/trap/falling_object.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "gameplay/core/move.h"
#include "gameplay/trap/game_end.h"

namespace Trap {

void FallingObject::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider || !collision.collider->GetComponent<Core::Move>()) return;
    const auto* characterBox = collision.collider->GetComponent<engine::BoxCollider>();
    const auto* blockBox = GetComponent<engine::BoxCollider>();
    if (!characterBox || !blockBox) return;
    const float characterTop =
        collision.collider->transform().position().y + characterBox->offset().y + characterBox->size().y / 2;
    const float blockBottom = transform().position().y + blockBox->offset().y - blockBox->size().y / 2;
    if (characterTop < blockBottom) FinishAttempt(false, 0.5f, true);
}

}  // namespace Trap

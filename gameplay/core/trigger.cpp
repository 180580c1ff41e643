// Trigger: the entry test and the start of the actions.
#include "gameplay/core/trigger.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/render/sprite_renderer.h"

namespace Core {

void Trigger::Awake() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
}

void Trigger::OnTriggerEnter(engine::Collider& other) {
    if (hasTrigger_) return;
    if (isPlatform) {
        // Positions of the objects, not bounds: entering at the zone's own height fires.
        const float ty = transform().position().y;
        const float oy = other.transform().position().y;
        // A collider without a body cannot be rising into the zone, so it never fires it.
        const engine::PhysicsBody* body = other.attachedBody();
        if (ty < oy || !body || body->velocity().y < 0) return;
    }
    for (auto& action : actions)
        if (action) action->InvokeAction();
    if (!multipleTrigger) {
        hasTrigger_ = true;
        gameObject().SetActive(false);
    }
}

}  // namespace Core

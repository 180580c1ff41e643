// Collider: joining and leaving the physics world with its object.
#include "engine/physics/collider.h"

#include <box2d/box2d.h>

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnDisable() {
    if (auto* world = Runtime::Get().FindSystem<PhysicsWorld>()) world->RemoveCollider(*this);
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
    return fixture_ && fixture_->TestPoint({worldPoint.x, worldPoint.y});
}

}  // namespace engine

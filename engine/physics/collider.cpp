// Collider: joining and leaving the physics world with its object, and telling it of changes.
#include "engine/physics/collider.h"

#include <box2d/box2d.h>

#include "engine/physics/physics_world.h"

namespace engine {

// Connects a collider to the physics world: enabling adds it, disabling removes it, and each
// setter stores its value before reporting what kind of change it was. Reports are dropped while
// the collider is outside the world.
void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::Changed(ColliderChange what) {
    if (world_) world_->ColliderChanged(*this, what);
}

void Collider::SetOffset(Vec2 offset) {
    offset_ = offset;
    Changed(kColliderShape);
}

void Collider::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    Changed(kColliderShape);
}

void Collider::SetSharedMaterial(AssetRef<PhysicsMaterial> material) {
    sharedMaterial_ = std::move(material);
    Changed(kColliderMaterial);
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
    // No fixture exists while the collider is pending or too thin, and the answer is then false.
    return fixture_ && fixture_->TestPoint({worldPoint.x, worldPoint.y});
}

}  // namespace engine

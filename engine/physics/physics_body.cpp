// PhysicsBody: its properties, forwarded to the Box2D body while it is in the world.
#include "engine/physics/physics_body.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/fixture_owner.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Most setters store the value in a field and, while body_ is set, also pass it to Box2D, so a
// value given while out of the world waits in the field. Enabling and disabling hand the component
// to PhysicsWorld, which owns body_. Calls that make Box2D recompute mass from density end in
// ApplyMass, which puts the wanted mass back. Getters for motion ask the live body first and fall
// back to the fields or the transform.
void PhysicsBody::OnEnable() { PhysicsWorld::Get().AddBody(*this); }

void PhysicsBody::OnDisable() {
    // Looked up rather than fetched with Get(), so disabling does nothing when the runtime has no
    // PhysicsWorld.
    if (auto* world = Runtime::Get().FindSystem<PhysicsWorld>()) world->RemoveBody(*this);
}

// Box2D spreads mass by density over the shapes; the body's mass scales that to the wanted total,
// keeping the centre and the shape of the inertia.
void PhysicsBody::ApplyMass() {
    if (!body_ || bodyType_ != BodyType::Dynamic) return;
    // Starts from the density-based mass of the current shapes. If they give mass 4 and inertia 2,
    // a mass_ of 1 scales the inertia to 0.5.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    // Box2D turns a mass of zero or less into 1 kg, so such values are raised to a tiny positive
    // one.
    const float m = std::max(mass_, 1e-4f);
    // Without shapes that have mass there is nothing to scale, and the test avoids dividing by
    // zero.
    if (data.mass > 0) data.I *= m / data.mass;
    data.mass = m;
    body_->SetMassData(&data);
}

void PhysicsBody::SetBodyType(BodyType type) {
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(type == BodyType::Dynamic     ? b2_dynamicBody
                   : type == BodyType::Kinematic ? b2_kinematicBody
                                                 : b2_staticBody);
    // SetType recomputes the mass from density, which would drop mass_.
    ApplyMass();
}

void PhysicsBody::SetMass(float mass) {
    mass_ = mass;
    ApplyMass();
}

void PhysicsBody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void PhysicsBody::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void PhysicsBody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void PhysicsBody::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (!body_) return;
    body_->SetFixedRotation(fixed);
    // Changing the flag also resets Box2D's mass data.
    ApplyMass();
}

void PhysicsBody::SetSharedMaterial(AssetRef<PhysicsMaterial> material) {
    sharedMaterial_ = std::move(material);
    if (!body_) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) world.ColliderChanged(*ColliderOf(f), kColliderMaterial);
}

void PhysicsBody::SetAllowSleep(bool allow) {
    allowSleep_ = allow;
    if (body_) body_->SetSleepingAllowed(allow);
}

Vec2 PhysicsBody::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void PhysicsBody::SetVelocity(Vec2 velocity) {
    // Once in the world the simulation changes the velocity without updating this field, so
    // velocity() reads the body instead.
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

// Box2D works in radians per second, the field in degrees.
float PhysicsBody::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_; }

void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vec2 PhysicsBody::position() const {
    if (!body_) return transform().position().xy();
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void PhysicsBody::AddForce(Vec2 force) {
    // The true wakes the body; Box2D ignores a force on a sleeping one.
    if (body_) body_->ApplyForceToCenter({force.x, force.y}, true);
}

void PhysicsBody::AddImpulse(Vec2 impulse) {
    if (body_) body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

}  // namespace engine

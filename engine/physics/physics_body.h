// PhysicsBody: puts its scene object under the physics simulation. Colliders on the object and on its
// descendants (down to the next body) are the body's shape.
//
// Dynamic bodies move under gravity, forces and contacts; the transform follows the body after each
// physics step. Kinematic bodies move by their velocity, or follow their Transform when code moves it,
// pushing dynamic bodies on the way. Static bodies stay where their Transform puts them. Moving the
// Transform of a dynamic body teleports it (its velocity is kept).
//
// The body is in the world while the component is enabled and its object active; deactivating the
// object takes it out, which ends its contacts with exit callbacks, and velocity is kept for when it
// comes back. Values set while it is out take effect when it comes back; forces and impulses are lost.
#pragma once
#include <cstdint>

#include "engine/content/asset.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material.h"
#include "engine/scene/component.h"

class b2Body;

namespace engine {

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

class PhysicsBody : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v("bodyType", bodyType_);
        v("mass", mass_);
        v("gravityScale", gravityScale_);
        v("linearDrag", linearDrag_);
        v("angularDrag", angularDrag_);
        v("fixedRotation", fixedRotation_);
        v("allowSleep", allowSleep_);
        v("sharedMaterial", sharedMaterial_);
    }

    BodyType bodyType() const { return bodyType_; }
    void SetBodyType(BodyType type);
    // Total mass in kilograms, spread over the colliders by their area. Dynamic bodies only.
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // No rotation from contacts or torque; the transform's rotation is then never written.
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    // A body at rest may sleep (no simulation cost) until something touches or moves it.
    bool allowSleep() const { return allowSleep_; }
    void SetAllowSleep(bool allow);
    // The material of every collider of this body that has none of its own.
    const AssetRef<PhysicsMaterial>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(AssetRef<PhysicsMaterial> material);

    // World units per second; angular velocity in degrees per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // The body's world position as the simulation has it (the transform's, while it is out of the world).
    Vec2 position() const;

    // A force in newtons for the next physics step, at the centre of mass. Wakes the body.
    void AddForce(Vec2 force);
    // An instant change of momentum (newton seconds) at the centre of mass. Wakes the body.
    void AddImpulse(Vec2 impulse);

    // True while the body takes part in the simulation.
    bool inWorld() const { return body_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void ApplyMass();

    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    bool fixedRotation_ = false;
    bool allowSleep_ = true;
    AssetRef<PhysicsMaterial> sharedMaterial_;
    Vec2 velocity_{};             // kept while out of the world
    float angularVelocity_ = 0;   // degrees per second, kept while out of the world

    // Owned by PhysicsWorld.
    b2Body* body_ = nullptr;
    std::int32_t worldIndex_ = -1;
    std::uint32_t syncedVersion_ = 0;  // transform version the body last matched
    Vec2 syncedPosition_{};
    float syncedAngle_ = 0;            // radians
    bool driven_ = false;              // a kinematic body moving to its moved Transform this step
    Vec2 drivenPosition_{};
    float drivenAngle_ = 0;
};

}  // namespace engine

// Collider: the shape of a scene object for physics. Belongs to the nearest PhysicsBody on its object
// or an ancestor; with none, it gets a static body of its own at its object's transform.
//
// A trigger collider (isTrigger) does not push anything: it reports OnTriggerEnter/Stay/Exit. A solid
// one reports OnCollisionEnter/Stay/Exit. Callbacks go to every live component of the collider's
// object and, for a collider on a child of its body, of the body's object; enter comes once, stay at
// every later physics step, exit once. They run after the physics step, never from inside it.
//
// Gotchas:
// - A collider joins the world at the next physics step (or the next query), not when it is added.
// - Changes go through the setters (and SceneObject::SetLayer, the Transform's setters): physics
//   learns of them there and looks at changed colliders only. A new shape, trigger flag or scale (or
//   place under its body) is picked up at the next physics step by rebuilding the shape; contacts that
//   still touch after the rebuild carry on as stays. A new layer or material applies at the next step.
// - A shape thinner than 0.5 cm (for instance scaled to 0) takes no part in physics until it grows.
// - Box2D keeps a 1 cm skin around every box: a box resting on another sits about 1.5 cm above it.
#pragma once
#include <cstdint>

#include "engine/content/asset.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material.h"
#include "engine/scene/component.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsBody;
class PhysicsWorld;

// What changed about a collider since the last physics step (bits).
enum ColliderChange : std::uint8_t {
    kColliderMoved = 1,     // its transform's world values (physics' own pull of bodies is not a move)
    kColliderShape = 2,     // outline or trigger flag
    kColliderLayer = 4,
    kColliderMaterial = 8,  // its material or its body's
};

class Collider : public Component {
public:
    static constexpr int kMaxVertices = 8;

    template <class V>
    void Fields(V& v) {
        v("offset", offset_);
        v("isTrigger", isTrigger_);
        v("sharedMaterial", sharedMaterial_);
    }

    // Of the shape's centre, in the object's local units.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Overrides the body's. A material's values are read when the shape is built or a material is
    // set: set it again after changing them at run time.
    const AssetRef<PhysicsMaterial>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(AssetRef<PhysicsMaterial> material);

    // The body this collider belongs to; null when it has none (static geometry) or is out of the world.
    PhysicsBody* attachedBody() const { return body_; }
    // Whether the world point lies inside the shape as the simulation has it (false out of the world).
    bool OverlapPoint(Vec2 worldPoint) const;

    // The outline in the object's local units before scale, counter-clockwise; returns the count.
    virtual int Outline(Vec2 (&out)[kMaxVertices]) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when their outline changed.
    void Changed(ColliderChange what);

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    Vec2 offset_{0, 0};
    bool isTrigger_ = false;
    AssetRef<PhysicsMaterial> sharedMaterial_;

    // Owned by PhysicsWorld.
    PhysicsWorld* world_ = nullptr;  // while in the world
    std::uint8_t changes_ = 0;       // ColliderChange bits waiting for the next step
    b2Fixture* fixture_ = nullptr;   // null while pending or too thin
    b2Body* ownBody_ = nullptr;      // the static body of a collider with no PhysicsBody
    PhysicsBody* body_ = nullptr;
    std::int32_t worldIndex_ = -1;
    bool pending_ = false;           // waits for its body to be found
    int builtLayer_ = 0;
    bool builtTrigger_ = false;
    float builtFriction_ = 0, builtBounciness_ = 0;
    int builtLocalCount_ = 0;
    Vec2 builtLocal_[kMaxVertices];  // Outline() when the shape was built
    Vec2 builtShape_[kMaxVertices];  // the same in the body's frame
};

}  // namespace engine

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
// - Changing the shape, the trigger flag, the material or the object's scale (or its place under its
//   body) is picked up at the next physics step by rebuilding the shape; contacts that still touch
//   after the rebuild carry on as stays.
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

class Collider : public Component {
public:
    static constexpr int kMaxVertices = 8;

    Vec2 offset{0, 0};  // of the shape's centre, in the object's local units
    bool isTrigger = false;
    AssetRef<PhysicsMaterial> sharedMaterial;  // overrides the body's

    template <class V>
    void Fields(V& v) {
        v("offset", offset);
        v("isTrigger", isTrigger);
        v("sharedMaterial", sharedMaterial);
    }

    // The body this collider belongs to; null when it has none (static geometry) or is out of the world.
    PhysicsBody* attachedBody() const { return body_; }
    // Whether the world point lies inside the shape as the simulation has it (false out of the world).
    bool OverlapPoint(Vec2 worldPoint) const;

    // The outline in the object's local units before scale, counter-clockwise; returns the count.
    virtual int Outline(Vec2 (&out)[kMaxVertices]) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    // Owned by PhysicsWorld.
    b2Fixture* fixture_ = nullptr;   // null while pending or too thin
    b2Body* ownBody_ = nullptr;      // the static body of a collider with no PhysicsBody
    PhysicsBody* body_ = nullptr;
    std::int32_t worldIndex_ = -1;
    bool pending_ = false;           // waits for its body to be found
    std::uint32_t syncedVersion_ = 0;
    int builtLayer_ = 0;
    bool builtTrigger_ = false;
    float builtFriction_ = 0, builtBounciness_ = 0;
    int builtLocalCount_ = 0;
    Vec2 builtLocal_[kMaxVertices];  // Outline() when the shape was built
    Vec2 builtShape_[kMaxVertices];  // the same in the body's frame
};

}  // namespace engine

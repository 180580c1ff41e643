// PhysicsWorld: the engine system that runs Box2D. Get it with PhysicsWorld::Get().
//
// Each fixed step, after every FixedUpdate:
//   1. bodies whose Transform code moved are put there (kinematic ones are driven there over the step,
//      so they push what they meet); colliders added or changed get their shapes. Changes are
//      tracked, not searched for: the world watches the objects of its colliders (ObjectWatcher) and
//      the colliders' setters tell it, so a step looks at the changed colliders only
//   2. Box2D steps by the fixed delta (8 velocity and 3 position iterations unless the settings say)
//   3. dynamic bodies' transforms are set from the simulation
//   4. the contacts buffered during the step are delivered (enter, stay, exit)
// Transforms are pulled before the callbacks so that a callback sees every body where the step left
// it, and a callback that moves a Transform (a teleport) is carried into the next step.
//
// Leaving the world (deactivation, destruction, a component disabled) sends the exits of that
// collider's contacts at once, to both sides; a destroyed object leaves the world when its
// destruction is carried out at the end of the frame, and its survivors get their one exit then.
// Between the request and then, no new enter or stay names it (a pair whose callbacks of a step were
// already under way finishes them), and its own components get nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/system.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_settings.h"
#include "engine/scene/object_watcher.h"

class b2World;
class b2Body;

namespace engine {

class Collider;
class ContactTracker;
class PhysicsBody;

// What contact delivery did over a world's life, for tests and measurements: the pairs it looked at
// after steps and the sets of contact points it worked out.
struct ContactWork {
    std::uint64_t pairsLookedAt = 0;
    std::uint64_t pointSets = 0;
};

class PhysicsWorld final : public System, public ObjectWatcher {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The runtime's physics world, made on first use.
    static PhysicsWorld& Get();

    int Order() const override { return -100; }  // first in the fixed step: later systems see its contacts
    void FixedStep() override;

    const PhysicsSettings& settings() const { return settings_; }
    // Gravity, iterations, layers and the collision matrix. Contacts of pairs that no longer collide
    // end at the next step.
    void SetSettings(const PhysicsSettings& settings);
    Vec2 gravity() const { return settings_.gravity; }
    void SetGravity(Vec2 gravity);

    // The nearest solid (non-trigger) collider on a layer of `layerMask` that the ray from `origin`
    // along `direction` meets within `distance`. A ray starting inside a shape does not hit that shape.
    RaycastHit RayCast(Vec2 origin, Vec2 direction, float distance, int layerMask = kAllLayers);
    // Whether RayCast would hit anything, found for less: the search stops at the first collider that
    // counts instead of looking on for a nearer one. For a yes-or-no question such as a ground probe.
    bool RayCastAny(Vec2 origin, Vec2 direction, float distance, int layerMask = kAllLayers);
    // A collider (trigger or solid) on a layer of `layerMask` containing `point`; the earliest made
    // when several do. Null when none.
    Collider* OverlapPoint(Vec2 point, int layerMask = kAllLayers);

    // Components call these from OnEnable/OnDisable.
    void AddBody(PhysicsBody& body);
    void RemoveBody(PhysicsBody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // Colliders and bodies call this from their setters; the change is applied at the next step.
    void ColliderChanged(Collider& collider, std::uint8_t what);
    void Moved(SceneObject& object) override;
    void LayerChanged(SceneObject& object) override;
    const ContactWork& contactWork() const;  // what contact delivery did so far
    // The Box2D world, for tools and measurements. Do not create or destroy bodies in it.
    b2World& native() { return *world_; }

private:
    void PushBodies(float dt);
    // Before a step or a query: colliders that joined, or lost their body, find one and get a shape.
    void AttachPending() {
        if (!pending_.empty()) AttachAllPending();
    }
    void AttachAllPending();
    void SyncChanged();
    void ChangedOn(SceneObject& object, std::uint8_t what);
    void Unwatch(SceneObject& object, const Collider& leaving);
    void PullBodies();
    void Rebuild(Collider& c);
    void Detach(Collider& c);
    void MarkPending(Collider& c);
    PhysicsBody* FindBodyFor(const Collider& c) const;
    template <class T>
    static void SwapRemove(std::vector<T*>& list, T& item);

    PhysicsSettings settings_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<b2World> world_;
    std::vector<PhysicsBody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> pending_;
    std::vector<Collider*> changed_;  // colliders with changes_ set, in the order they changed
    std::vector<Collider*> scratch_;
    bool pulling_ = false;            // transforms set by PullBodies are not moves
};

}  // namespace engine

// ContactTracker: Box2D's contact listener and filter for the PhysicsWorld. It buffers the contacts
// that begin and end during a step and turns them into enter, stay and exit callbacks after it.
//
// Pairs are kept per pair of colliders, not per Box2D contact, so a shape rebuilt between steps that
// still touches carries on with stays instead of an exit and a new enter. A collider leaving the
// world ends its pairs at once (EndPairsOf, FlushExits), while both colliders are still in memory, so no pair
// ever names a freed collider. Callbacks may add, remove, activate, deactivate or destroy anything.
//
// After a step only the pairs with something to say are looked at: those that began or ended, and
// those a side listens to for stays (looked for again whenever an object gains a hook). A callback
// goes only to objects whose components override it, and contact points are worked out only when one
// of them will read them.
#pragma once
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Collider;
class PhysicsBody;

enum class ContactPhase { Enter, Stay, Exit };

class ContactTracker final : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactTracker(const PhysicsSettings& settings);

    // Box2D calls these during the step (and EndContact when a shape is destroyed).
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // After a step: enter for new pairs, stay for lasting ones, exit for ended ones.
    void Dispatch();
    // Ends every pair that `collider` (or any collider of `body`) takes part in and queues its exit.
    // Call before the shapes go, then FlushExits once they are gone. Either argument may be null.
    void EndPairsOf(const Collider* collider, const PhysicsBody* body);
    // Sends the queued exits. Nested calls (from inside an exit) leave the work to the outer one.
    void FlushExits();
    const ContactWork& work() const { return work_; }

private:
    struct Pair {
        Collider* a;
        Collider* b;
        b2Contact* contact;  // null once the contact ended
        bool trigger;
        bool touching;
        bool entered;  // enter was sent (or suppressed for good)
        bool done;     // exit sent or owed to nobody; compacted away
        bool stay;     // a side listens for stays (as of the hooks last looked at)
        bool due;      // listed in due_
    };
    struct Exit {
        Collider* a;
        Collider* b;
        PhysicsBody* bodyA;
        PhysicsBody* bodyB;
        bool trigger;
    };
    void Deliver(Pair& p, ContactPhase phase);
    void MarkDue(std::uint32_t index);
    void LookForStays();
    void Finish(Pair& p);
    void Compact();

    const PhysicsSettings* settings_;
    std::vector<Pair> pairs_;          // in the order they began
    std::vector<std::uint32_t> due_;   // pairs the next Dispatch looks at (indices into pairs_)
    std::vector<std::uint32_t> next_;  // what Dispatch keeps for the one after
    std::vector<Exit> exits_;
    std::size_t finished_ = 0;         // done pairs not yet compacted away
    std::uint32_t hooksSeen_;          // SceneObject::HookGeneration when stays were last looked for
    bool dispatching_ = false;
    std::size_t at_ = 0;               // while dispatching: the place in due_ being delivered
    bool flushing_ = false;
    ContactWork work_;
};

}  // namespace engine

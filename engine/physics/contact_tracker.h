// ContactTracker: Box2D's contact listener and filter for the PhysicsWorld. It buffers the contacts
// that begin and end during a step and turns them into enter, stay and exit callbacks after it.
//
// Pairs are kept per pair of colliders, not per Box2D contact, so a shape rebuilt between steps that
// still touches carries on with stays instead of an exit and a new enter. A collider leaving the
// world ends its pairs at once (EndPairsOf, FlushExits), while both colliders are still in memory, so no pair
// ever names a freed collider. Callbacks may add, remove, activate, deactivate or destroy anything.
#pragma once
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/physics_settings.h"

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

private:
    struct Pair {
        Collider* a;
        Collider* b;
        b2Contact* contact;  // null once the contact ended
        bool trigger;
        bool touching;
        bool entered;  // enter was sent (or suppressed for good)
        bool done;     // exit sent or owed to nobody; compacted away
    };
    struct Exit {
        Collider* a;
        Collider* b;
        PhysicsBody* bodyA;
        PhysicsBody* bodyB;
        bool trigger;
    };
    void Deliver(Pair& p, ContactPhase phase);
    void Compact();

    const PhysicsSettings* settings_;
    std::vector<Pair> pairs_;
    std::vector<Exit> exits_;
    int depth_ = 0;  // nesting of Dispatch; pairs are compacted only outside it
    bool flushing_ = false;
};

}  // namespace engine

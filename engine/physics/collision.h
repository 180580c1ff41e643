// What a contact callback and a query hand to game code: contact points, the Collision record of
// OnCollisionEnter/Stay/Exit, and the nearest hit of a ray cast.
//
// Every pointer here is valid for the duration of the call only: keep a Ref to anything you need later.
#pragma once
#include <span>

#include "engine/core/math.h"

namespace engine {

class Collider;
class PhysicsBody;

struct ContactPoint {
    Vec2 point;
    // Points from the other collider toward the one receiving the callback: standing on a floor gives (0, 1).
    Vec2 normal;
    float separation = 0;  // negative when overlapping
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    PhysicsBody* body = nullptr;       // the other collider's body; null for geometry with no body
    Collider* thisCollider = nullptr;  // the receiving side's collider
    // The touching points after this step; empty in OnCollisionExit.
    std::span<const ContactPoint> contacts;
};

struct RaycastHit {
    Collider* collider = nullptr;  // null: nothing was hit
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine

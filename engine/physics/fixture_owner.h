// How engine objects ride along in Box2D: every fixture's user data is its Collider, every body's
// user data its PhysicsBody, stored as the uintptr_t that Box2D keeps. Only physics sources use this.
#pragma once
#include <cstdint>

#include <box2d/box2d.h>

namespace engine {

class Collider;

inline Collider* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace engine

// PhysicsWorld's queries: the nearest solid hit of a ray, whether a ray hits anything solid, and the
// collider under a point.
//
// Queries see shapes where the last physics step left them (colliders added since are attached first).
#include <box2d/box2d.h>

#include "engine/physics/collider.h"
#include "engine/physics/fixture_owner.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

bool InMask(const Collider& c, int layerMask) {
    const int layer = c.gameObject().layer();
    return layer >= 0 && layer < kMaxLayers && ((std::uint32_t(layerMask) >> layer) & 1u);
}

// What a ray can hit: a live solid (non-sensor) fixture on a masked layer.
bool Solid(const b2Fixture& f, const Collider& c, int layerMask) {
    return !f.IsSensor() && c.Alive() && InMask(c, layerMask);
}

// The ray as Box2D takes it, from its start to its end. False for a ray too short to move off its
// origin in float (a tiny distance, or one far from the origin of the world): it meets nothing, and
// Box2D asserts on a ray of no length.
bool Segment(Vec2 origin, Vec2 direction, float distance, b2Vec2& from, b2Vec2& to) {
    const float length = direction.Length();
    if (!(distance > 0) || !(length > 0)) return false;
    from = {origin.x, origin.y};
    const Vec2 end = origin + direction * (distance / length);
    to = {end.x, end.y};
    return from.IsValid() && to.IsValid() && (to - from).LengthSquared() > 0;
}

// Box2D reports fixtures in any order, sensors included: skip what does not count and clip the ray
// to each hit so the last one reported is the nearest.
class NearestSolid final : public b2RayCastCallback {
public:
    explicit NearestSolid(int mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider* c = ColliderOf(f);
        if (!Solid(*f, *c, mask_)) return -1;
        hit.collider = c;
        hit.point = {point.x, point.y};
        hit.normal = {normal.x, normal.y};
        this->fraction = fraction;
        return fraction;
    }
    RaycastHit hit;
    float fraction = 1;

private:
    int mask_;
};

// Stops the ray at the first fixture that counts (a return of 0 ends Box2D's search).
class AnySolid final : public b2RayCastCallback {
public:
    explicit AnySolid(int mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float) override {
        if (!Solid(*f, *ColliderOf(f), mask_)) return -1;
        hit = true;
        return 0;
    }
    bool hit = false;

private:
    int mask_;
};

class FirstMadeAtPoint final : public b2QueryCallback {
public:
    FirstMadeAtPoint(b2Vec2 p, int mask) : point_(p), mask_(mask) {}
    bool ReportFixture(b2Fixture* f) override {
        Collider* c = ColliderOf(f);
        if (!c->Alive() || !InMask(*c, mask_) || !f->TestPoint(point_)) return true;
        if (!found || c->CreationOrder() < found->CreationOrder()) found = c;
        return true;
    }
    Collider* found = nullptr;

private:
    b2Vec2 point_;
    int mask_;
};

}  // namespace

RaycastHit PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    b2Vec2 from, to;
    if (!Segment(origin, direction, distance, from, to)) return {};
    AttachPending();
    NearestSolid callback(layerMask);
    world_->RayCast(&callback, from, to);
    if (callback.hit) callback.hit.distance = callback.fraction * distance;
    return callback.hit;
}

bool PhysicsWorld::RayCastAny(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    b2Vec2 from, to;
    if (!Segment(origin, direction, distance, from, to)) return false;
    AttachPending();
    AnySolid callback(layerMask);
    world_->RayCast(&callback, from, to);
    return callback.hit;
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point, int layerMask) {
    AttachPending();
    const b2Vec2 p{point.x, point.y};
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    FirstMadeAtPoint callback(p, layerMask);
    world_->QueryAABB(&callback, box);
    return callback.found;
}

}  // namespace engine

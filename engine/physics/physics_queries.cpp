// PhysicsWorld's queries: the nearest solid hit of a ray and the collider under a point.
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

// Box2D reports fixtures in any order, sensors included: skip what does not count and clip the ray
// to each hit so the last one reported is the nearest.
class NearestSolid final : public b2RayCastCallback {
public:
    explicit NearestSolid(int mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider* c = ColliderOf(f);
        if (f->IsSensor() || !c->Alive() || !InMask(*c, mask_)) return -1;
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

// A ray too short to move off its origin in float (a tiny distance, or one far from the origin of the
// world) meets nothing: Box2D asserts on a ray of no length.
RaycastHit PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    const float length = direction.Length();
    if (!(distance > 0) || !(length > 0)) return {};
    const b2Vec2 from{origin.x, origin.y};
    const Vec2 end = origin + direction * (distance / length);
    const b2Vec2 to{end.x, end.y};
    if (!from.IsValid() || !to.IsValid() || !((to - from).LengthSquared() > 0)) return {};
    AttachPending();
    NearestSolid callback(layerMask);
    world_->RayCast(&callback, from, to);
    if (callback.hit) callback.hit.distance = callback.fraction * distance;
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

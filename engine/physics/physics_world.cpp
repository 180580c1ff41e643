// PhysicsWorld: the fixed step (push, attach, step, pull, dispatch) and bodies and colliders
// joining and leaving the Box2D world.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cstdint>

#include <box2d/box2d.h>

#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/fixture_owner.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_body.h"

namespace engine {
namespace {

constexpr float kDefaultFriction = 0.4f;
constexpr float kShapeTolerance = 1e-5f;  // body-frame drift below this is noise, not a change

b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
Vec2 V(b2Vec2 v) { return {v.x, v.y}; }
Vec2 PositionOf(const Transform& t) { return t.position().xy(); }
float AngleOf(const Transform& t) { return t.rotationZ() * kDeg2Rad; }

b2BodyType TypeOf(BodyType t) {
    switch (t) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

// The outline in the frame of the body the shape is built on: the body's object, or the collider's own
// object for a collider with its own static body. False when the shape is too thin for Box2D.
bool MapOutline(const Collider& c, const SceneObject& frame, const Vec2* local, int n, Vec2* out) {
    if (&frame == &c.gameObject()) {
        const Vec3 s = c.transform().lossyScale();
        for (int i = 0; i < n; ++i) out[i] = {local[i].x * s.x, local[i].y * s.y};
    } else {
        const Vec2 origin = PositionOf(frame.transform());
        const float angle = -AngleOf(frame.transform());
        const float cs = std::cos(angle), sn = std::sin(angle);
        for (int i = 0; i < n; ++i) {
            const Vec2 d = c.transform().TransformPoint(local[i]).xy() - origin;
            out[i] = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
        }
    }
    if (n < 3) return false;
    for (int i = 0; i < n; ++i)
        if ((out[(i + 1) % n] - out[i]).Length() < b2_linearSlop) return false;
    return true;
}

bool Near(const Vec2* a, const Vec2* b, int n, float tolerance) {
    for (int i = 0; i < n; ++i)
        if (std::abs(a[i].x - b[i].x) > tolerance || std::abs(a[i].y - b[i].y) > tolerance) return false;
    return true;
}

const PhysicsMaterial* MaterialOf(const Collider& c) {
    if (c.sharedMaterial) return c.sharedMaterial.get();
    if (const PhysicsBody* b = c.attachedBody(); b && b->sharedMaterial()) return b->sharedMaterial().get();
    return nullptr;
}

// Box2D leaves sleeping bodies asleep when a shape appears or jumps next to them, and a sleeping
// body never begins a contact: wake every dynamic body near the shape.
void WakeAround(b2World& world, const b2Fixture& f) {
    struct Waker final : b2QueryCallback {
        bool ReportFixture(b2Fixture* other) override {
            if (other->GetBody()->GetType() == b2_dynamicBody) other->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    world.QueryAABB(&waker, f.GetAABB(0));
}

void WakeAround(b2World& world, const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) WakeAround(world, *f);
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    contacts_ = std::make_unique<ContactTracker>(settings_);
    world_ = std::make_unique<b2World>(B(settings_.gravity));
    world_->SetContactListener(contacts_.get());
    world_->SetContactFilter(contacts_.get());
    bodies_.reserve(256);
    colliders_.reserve(1024);
    pending_.reserve(256);
    scratch_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Everything has normally left already (the runtime tears objects down before its systems).
    world_->SetContactListener(nullptr);
    for (PhysicsBody* b : bodies_) {
        b->body_ = nullptr;
        b->worldIndex_ = -1;
    }
    for (Collider* c : colliders_) {
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->body_ = nullptr;
        c->worldIndex_ = -1;
        c->pending_ = false;
    }
}

PhysicsWorld& PhysicsWorld::Get() { return Runtime::Get().GetSystem<PhysicsWorld>(); }

void PhysicsWorld::SetSettings(const PhysicsSettings& settings) {
    settings_ = settings;
    SetGravity(settings.gravity);
    for (Collider* c : colliders_)
        if (c->fixture_) c->fixture_->Refilter();
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    settings_.gravity = gravity;
    world_->SetGravity(B(gravity));
    for (PhysicsBody* b : bodies_)
        if (b->bodyType_ == BodyType::Dynamic) b->body_->SetAwake(true);
}

// ------------------------------------------------------------------------------------- the step

void PhysicsWorld::FixedStep() {
    const float dt = Runtime::Get().time().fixedDeltaTime;
    PushBodies(dt);
    AttachPending();
    SyncColliders();
    world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
    PullBodies();
    contacts_->Dispatch();
}

// Bodies whose Transform changed since they last matched it go there. A kinematic body is driven
// there by a velocity for this one step, so the solver pushes what stands in its way; its own
// velocity comes back after the step.
void PhysicsWorld::PushBodies(float dt) {
    for (PhysicsBody* pb : bodies_) {
        const Transform& t = pb->transform();
        if (t.Version() == pb->syncedVersion_) continue;
        pb->syncedVersion_ = t.Version();
        b2Body* b = pb->body_;
        const Vec2 p = PositionOf(t);
        const float a = AngleOf(t);
        if (pb->bodyType_ == BodyType::Kinematic && dt > 0) {
            pb->driven_ = true;
            pb->drivenPosition_ = p;
            pb->drivenAngle_ = a;
            pb->velocity_ = V(b->GetLinearVelocity());
            pb->angularVelocity_ = b->GetAngularVelocity() * kRad2Deg;
            b->SetLinearVelocity(B((p - V(b->GetPosition())) / dt));
            b->SetAngularVelocity((a - b->GetAngle()) / dt);
        } else {
            b->SetTransform(B(p), a);
            if (pb->bodyType_ == BodyType::Dynamic) b->SetAwake(true);
            else WakeAround(*world_, *b);
        }
        pb->syncedPosition_ = p;
        pb->syncedAngle_ = a;
    }
}

// The transforms of moving bodies follow the simulation; driven kinematic bodies land exactly where
// their Transform asked.
void PhysicsWorld::PullBodies() {
    for (PhysicsBody* pb : bodies_) {
        if (pb->bodyType_ == BodyType::Static) continue;
        b2Body* b = pb->body_;
        if (pb->driven_) {
            pb->driven_ = false;
            b->SetTransform(B(pb->drivenPosition_), pb->drivenAngle_);
            b->SetLinearVelocity(B(pb->velocity_));
            b->SetAngularVelocity(pb->angularVelocity_ * kDeg2Rad);
            continue;
        }
        const Vec2 p = V(b->GetPosition());
        const float a = b->GetAngle();
        if (p == pb->syncedPosition_ && a == pb->syncedAngle_) continue;
        Transform& t = pb->transform();
        t.SetPosition({p.x, p.y, t.position().z});
        if (!pb->fixedRotation_ && a != pb->syncedAngle_) t.SetRotationZ(a * kRad2Deg);
        pb->syncedPosition_ = p;
        pb->syncedAngle_ = a;
        pb->syncedVersion_ = t.Version();
    }
}

// Colliders that joined, or whose body went, find their body (or get a static one) and their shape.
void PhysicsWorld::AttachPending() {
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Collider& c = *pending_[i];
        c.pending_ = false;
        c.body_ = FindBodyFor(c);
        if (!c.body_ && !c.ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = B(PositionOf(c.transform()));
            def.angle = AngleOf(c.transform());
            c.ownBody_ = world_->CreateBody(&def);
        }
        c.syncedVersion_ = c.transform().Version();
        c.builtLayer_ = c.gameObject().layer;
        Rebuild(c);
    }
    pending_.clear();
}

// Picks up what code changed since the last step: a moved static collider, a new outline, scale or
// place under the body, the trigger flag, the layer and the material.
void PhysicsWorld::SyncColliders() {
    for (Collider* cp : colliders_) {
        Collider& c = *cp;
        bool moved = false;
        if (const std::uint32_t v = c.transform().Version(); v != c.syncedVersion_) {
            c.syncedVersion_ = v;
            moved = true;
            if (c.ownBody_) {
                c.ownBody_->SetTransform(B(PositionOf(c.transform())), AngleOf(c.transform()));
                WakeAround(*world_, *c.ownBody_);
            }
        }
        Vec2 local[Collider::kMaxVertices];
        const int n = c.Outline(local);
        bool rebuild = c.isTrigger != c.builtTrigger_ || n != c.builtLocalCount_ ||
                       !Near(local, c.builtLocal_, n, 0);
        if (!rebuild && moved) {
            Vec2 shape[Collider::kMaxVertices];
            const SceneObject& frame = c.body_ ? c.body_->gameObject() : c.gameObject();
            const bool valid = MapOutline(c, frame, local, n, shape);
            rebuild = valid != (c.fixture_ != nullptr) || (valid && !Near(shape, c.builtShape_, n, kShapeTolerance));
        }
        if (rebuild) {
            Rebuild(c);
            continue;
        }
        if (!c.fixture_) continue;
        if (c.gameObject().layer != c.builtLayer_) {
            c.builtLayer_ = c.gameObject().layer;
            c.fixture_->Refilter();
        }
        const PhysicsMaterial* m = MaterialOf(c);
        const float friction = m ? m->friction : kDefaultFriction;
        const float bounciness = m ? m->bounciness : 0;
        if (friction != c.builtFriction_ || bounciness != c.builtBounciness_) {
            c.builtFriction_ = friction;
            c.builtBounciness_ = bounciness;
            c.fixture_->SetFriction(friction);
            c.fixture_->SetRestitution(bounciness);
            for (b2ContactEdge* e = c.fixture_->GetBody()->GetContactList(); e; e = e->next) {
                if (e->contact->GetFixtureA() != c.fixture_ && e->contact->GetFixtureB() != c.fixture_) continue;
                e->contact->ResetFriction();
                e->contact->ResetRestitution();
            }
        }
    }
}

// Replaces the collider's fixture by one built from its current outline. Contacts of the old one end
// without an exit yet: a pair that touches again in the next step carries on as a stay.
void PhysicsWorld::Rebuild(Collider& c) {
    b2Body* host = c.body_ ? c.body_->body_ : c.ownBody_;
    if (c.fixture_) {
        host->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
    }
    c.builtLocalCount_ = c.Outline(c.builtLocal_);
    c.builtTrigger_ = c.isTrigger;
    const PhysicsMaterial* m = MaterialOf(c);
    c.builtFriction_ = m ? m->friction : kDefaultFriction;
    c.builtBounciness_ = m ? m->bounciness : 0;
    const SceneObject& frame = c.body_ ? c.body_->gameObject() : c.gameObject();
    if (MapOutline(c, frame, c.builtLocal_, c.builtLocalCount_, c.builtShape_)) {
        b2Vec2 vertices[Collider::kMaxVertices];
        for (int i = 0; i < c.builtLocalCount_; ++i) vertices[i] = B(c.builtShape_[i]);
        b2PolygonShape shape;
        shape.Set(vertices, c.builtLocalCount_);
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;
        def.friction = c.builtFriction_;
        def.restitution = c.builtBounciness_;
        def.isSensor = c.isTrigger;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
        c.fixture_ = host->CreateFixture(&def);
        WakeAround(*world_, *c.fixture_);
    }
    if (c.body_) c.body_->ApplyMass();
}

// ------------------------------------------------------------------------ joining and leaving

template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item) {
    const std::int32_t i = item.worldIndex_;
    list[i] = list.back();
    list[i]->worldIndex_ = i;
    list.pop_back();
    item.worldIndex_ = -1;
}

void PhysicsWorld::AddBody(PhysicsBody& pb) {
    const Transform& t = pb.transform();
    b2BodyDef def;
    def.type = TypeOf(pb.bodyType_);
    def.position = B(PositionOf(t));
    def.angle = AngleOf(t);
    def.linearVelocity = B(pb.velocity_);
    def.angularVelocity = pb.angularVelocity_ * kDeg2Rad;
    def.linearDamping = pb.linearDrag_;
    def.angularDamping = pb.angularDrag_;
    def.gravityScale = pb.gravityScale_;
    def.fixedRotation = pb.fixedRotation_;
    def.allowSleep = pb.allowSleep_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&pb);
    pb.body_ = world_->CreateBody(&def);
    pb.ApplyMass();
    pb.syncedVersion_ = t.Version();
    pb.syncedPosition_ = V(def.position);
    pb.syncedAngle_ = def.angle;
    pb.worldIndex_ = std::int32_t(bodies_.size());
    bodies_.push_back(&pb);
    // Colliders below it that belonged to an outer body, or had a static body of their own, move to it.
    scratch_.clear();
    pb.gameObject().GetComponentsInChildren(scratch_);
    for (Collider* c : scratch_) {
        if (c->worldIndex_ < 0 || c->pending_ || c->body_ == &pb || FindBodyFor(*c) != &pb) continue;
        Detach(*c);
        MarkPending(*c);
    }
}

void PhysicsWorld::RemoveBody(PhysicsBody& pb) {
    if (!pb.body_) return;
    contacts_->EndPairsOf(nullptr, &pb);
    pb.velocity_ = V(pb.body_->GetLinearVelocity());
    pb.angularVelocity_ = pb.body_->GetAngularVelocity() * kRad2Deg;
    // Its colliders that stay in the world look for another body at the next step.
    for (b2Fixture* f = pb.body_->GetFixtureList(); f; f = f->GetNext()) {
        Collider& c = *ColliderOf(f);
        c.fixture_ = nullptr;
        c.body_ = nullptr;
        MarkPending(c);
    }
    world_->DestroyBody(pb.body_);
    pb.body_ = nullptr;
    SwapRemove(bodies_, pb);
    contacts_->FlushExits();
}

void PhysicsWorld::AddCollider(Collider& c) {
    c.worldIndex_ = std::int32_t(colliders_.size());
    colliders_.push_back(&c);
    MarkPending(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.worldIndex_ < 0) return;
    contacts_->EndPairsOf(&c, nullptr);
    if (c.pending_) {
        std::erase(pending_, &c);
        c.pending_ = false;
    }
    Detach(c);
    SwapRemove(colliders_, c);
    contacts_->FlushExits();
}

// Takes the collider's shape (and its own static body) out of Box2D.
void PhysicsWorld::Detach(Collider& c) {
    if (c.fixture_) {
        c.fixture_->GetBody()->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
        if (c.body_) c.body_->ApplyMass();
    }
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    c.body_ = nullptr;
}

void PhysicsWorld::MarkPending(Collider& c) {
    if (c.pending_) return;
    c.pending_ = true;
    pending_.push_back(&c);
}

// The nearest PhysicsBody in the world on the collider's object or an ancestor.
PhysicsBody* PhysicsWorld::FindBodyFor(const Collider& c) const {
    for (const SceneObject* o = &c.gameObject(); o; o = o->parent())
        for (const auto& comp : o->components())
            if (auto* b = dynamic_cast<PhysicsBody*>(comp.get()); b && b->body_) return b;
    return nullptr;
}

}  // namespace engine

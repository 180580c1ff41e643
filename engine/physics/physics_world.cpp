// PhysicsWorld: the fixed step (push, attach, step, pull, dispatch) and bodies and colliders
// joining and leaving the Box2D world.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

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

// A rectangle in the body's frame (what a box collider maps to) is built with Box2D's own box, exactly
// as it would build it; any other outline is the hull of its points.
void MakePolygon(const Vec2* p, int n, b2PolygonShape& shape) {
    if (n == 4) {
        Vec2 e0 = p[1] - p[0];
        const Vec2 e1 = p[2] - p[1];
        const float l0 = e0.Length(), l1 = e1.Length();
        const bool rectangle = std::abs(Vec2::Dot(e0, e1)) <= 1e-5f * l0 * l1 &&
                               (p[3] - p[0] - e1).Length() <= 1e-5f * (l0 + l1);
        if (rectangle) {
            const b2Vec2 centre = B((p[0] + p[2]) * 0.5f);
            if (e0.y == 0 && e1.x == 0) {
                shape.SetAsBox(std::abs(e0.x) * 0.5f, std::abs(e1.y) * 0.5f, centre, 0);
                return;
            }
            if (e0.x < 0 || (e0.x == 0 && e0.y < 0)) e0 = -e0;  // a box turned half round is itself
            shape.SetAsBox(l0 * 0.5f, l1 * 0.5f, centre, std::atan2(e0.y, e0.x));
            return;
        }
    }
    b2Vec2 vertices[Collider::kMaxVertices];
    for (int i = 0; i < n; ++i) vertices[i] = B(p[i]);
    shape.Set(vertices, n);
}

bool Near(const Vec2* a, const Vec2* b, int n, float tolerance) {
    for (int i = 0; i < n; ++i)
        if (std::abs(a[i].x - b[i].x) > tolerance || std::abs(a[i].y - b[i].y) > tolerance) return false;
    return true;
}

const PhysicsMaterial* MaterialOf(const Collider& c) {
    if (c.sharedMaterial()) return c.sharedMaterial().get();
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
    changed_.reserve(256);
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
        if (c->gameObject().watcher() == this) c->gameObject().SetWatcher(nullptr);
        c->world_ = nullptr;
        c->changes_ = 0;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->body_ = nullptr;
        c->worldIndex_ = -1;
        c->pending_ = false;
    }
}

PhysicsWorld& PhysicsWorld::Get() { return Runtime::Get().GetSystem<PhysicsWorld>(); }

const ContactWork& PhysicsWorld::contactWork() const { return contacts_->work(); }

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
    SyncChanged();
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
// their Transform asked. None of this is a move of their colliders: their shapes ride on the body.
void PhysicsWorld::PullBodies() {
    pulling_ = true;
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
        t.SetPositionXY(p);
        if (!pb->fixedRotation_ && a != pb->syncedAngle_) t.SetRotationZ(a * kRad2Deg);
        pb->syncedPosition_ = p;
        pb->syncedAngle_ = a;
        pb->syncedVersion_ = t.Version();
    }
    pulling_ = false;
}

// Colliders that joined, or whose body went, find their body (or get a static one) and their shape.
void PhysicsWorld::AttachAllPending() {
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
        Rebuild(c);
    }
    pending_.clear();
}

// Applies what changed since the last step, to the colliders it changed: a moved static collider goes
// where its transform is; a new outline, scale, place under the body or trigger flag rebuilds the
// shape; a new layer refilters it; a new material reaches its contacts.
void PhysicsWorld::SyncChanged() {
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        Collider& c = *changed_[i];
        const std::uint8_t what = std::exchange(c.changes_, 0);
        const bool moved = what & kColliderMoved;
        if (moved && c.ownBody_) {
            c.ownBody_->SetTransform(B(PositionOf(c.transform())), AngleOf(c.transform()));
            WakeAround(*world_, *c.ownBody_);
        }
        if (what & (kColliderMoved | kColliderShape)) {
            Vec2 local[Collider::kMaxVertices];
            const int n = c.Outline(local);
            bool rebuild = c.isTrigger() != c.builtTrigger_ || n != c.builtLocalCount_ ||
                           !Near(local, c.builtLocal_, n, 0);
            if (!rebuild && moved) {
                Vec2 shape[Collider::kMaxVertices];
                const SceneObject& frame = c.body_ ? c.body_->gameObject() : c.gameObject();
                const bool valid = MapOutline(c, frame, local, n, shape);
                rebuild = valid != (c.fixture_ != nullptr) ||
                          (valid && !Near(shape, c.builtShape_, n, kShapeTolerance));
            }
            if (rebuild) {
                Rebuild(c);
                continue;
            }
        }
        if ((what & kColliderLayer) && c.gameObject().layer() != c.builtLayer_) {
            c.builtLayer_ = c.gameObject().layer();
            if (c.fixture_) c.fixture_->Refilter();
        }
        if (!(what & kColliderMaterial) || !c.fixture_) continue;
        const PhysicsMaterial* m = MaterialOf(c);
        const float friction = m ? m->friction : kDefaultFriction;
        const float bounciness = m ? m->bounciness : 0;
        if (friction == c.builtFriction_ && bounciness == c.builtBounciness_) continue;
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
    changed_.clear();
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
    c.builtTrigger_ = c.isTrigger();
    c.builtLayer_ = c.gameObject().layer();
    const PhysicsMaterial* m = MaterialOf(c);
    c.builtFriction_ = m ? m->friction : kDefaultFriction;
    c.builtBounciness_ = m ? m->bounciness : 0;
    const SceneObject& frame = c.body_ ? c.body_->gameObject() : c.gameObject();
    if (MapOutline(c, frame, c.builtLocal_, c.builtLocalCount_, c.builtShape_)) {
        b2PolygonShape shape;
        MakePolygon(c.builtShape_, c.builtLocalCount_, shape);
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;
        def.friction = c.builtFriction_;
        def.restitution = c.builtBounciness_;
        def.isSensor = c.isTrigger();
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
    c.world_ = this;
    c.worldIndex_ = std::int32_t(colliders_.size());
    colliders_.push_back(&c);
    c.gameObject().SetWatcher(this);
    MarkPending(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.worldIndex_ < 0) return;
    contacts_->EndPairsOf(&c, nullptr);
    if (c.pending_) {
        std::erase(pending_, &c);
        c.pending_ = false;
    }
    if (c.changes_) {
        std::erase(changed_, &c);
        c.changes_ = 0;
    }
    Detach(c);
    SwapRemove(colliders_, c);
    c.world_ = nullptr;
    Unwatch(c.gameObject(), c);
    contacts_->FlushExits();
}

void PhysicsWorld::ColliderChanged(Collider& c, std::uint8_t what) {
    if (!c.changes_) changed_.push_back(&c);
    c.changes_ |= what;
}

void PhysicsWorld::Moved(SceneObject& object) {
    if (!pulling_) ChangedOn(object, kColliderMoved);
}

void PhysicsWorld::LayerChanged(SceneObject& object) { ChangedOn(object, kColliderLayer); }

void PhysicsWorld::ChangedOn(SceneObject& object, std::uint8_t what) {
    for (const auto& comp : object.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_ == this) ColliderChanged(*c, what);
}

// The object stops being watched once its last collider in the world leaves.
void PhysicsWorld::Unwatch(SceneObject& object, const Collider& leaving) {
    if (object.watcher() != this) return;
    for (const auto& comp : object.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c != &leaving && c->world_ == this) return;
    object.SetWatcher(nullptr);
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

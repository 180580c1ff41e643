// ContactTracker: buffering Box2D's contacts during the step and delivering them after it.
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <exception>

#include "engine/core/guarded.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/fixture_owner.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_body.h"

namespace engine {
namespace {

// Calls `call` on every live component of the collider's object and, for a collider on a child of its
// body, of the body's object. Index loops: a callback may add components.
template <class F>
void ForEachRecipient(Collider& self, PhysicsBody* body, F&& call) {
    SceneObject* own = &self.gameObject();
    SceneObject* bodyObject = body && &body->gameObject() != own ? &body->gameObject() : nullptr;
    for (SceneObject* o : {own, bodyObject}) {
        if (!o) continue;
        const auto& list = o->components();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (Component* c = list[i].get(); c->Alive()) Guarded([&] { call(*c); });
    }
}

using Phase = ContactPhase;

// Whether a component on the collider's object, or on its body's object, overrides the stay hook.
bool ListensForStay(const Collider& c, bool trigger) {
    const std::uint8_t hook = trigger ? kHookTriggerStay : kHookCollisionStay;
    if (c.gameObject().componentHooks() & hook) return true;
    const PhysicsBody* body = c.attachedBody();
    return body && (body->gameObject().componentHooks() & hook);
}

void DeliverSide(Phase phase, bool trigger, Collider& self, PhysicsBody* selfBody, Collider& other,
                 PhysicsBody* otherBody, std::span<const ContactPoint> points) {
    if (trigger) {
        ForEachRecipient(self, selfBody, [&](Component& c) {
            if (phase == Phase::Enter) c.OnTriggerEnter(other);
            else if (phase == Phase::Stay) c.OnTriggerStay(other);
            else c.OnTriggerExit(other);
        });
        return;
    }
    const Collision collision{&other, otherBody, &self, points};
    ForEachRecipient(self, selfBody, [&](Component& c) {
        if (phase == Phase::Enter) c.OnCollisionEnter(collision);
        else if (phase == Phase::Stay) c.OnCollisionStay(collision);
        else c.OnCollisionExit(collision);
    });
}

}  // namespace

ContactTracker::ContactTracker(const PhysicsSettings& settings) : settings_(&settings) {
    pairs_.reserve(256);
    exits_.reserve(64);
}

// ------------------------------------------------------------------------------ inside the step

bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return settings_->Collides(ColliderOf(a)->builtLayer_, ColliderOf(b)->builtLayer_);
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    for (Pair& p : pairs_) {
        if (p.done || p.trigger != trigger) continue;
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) {
            p.contact = contact;
            p.touching = true;
            return;
        }
    }
    pairs_.push_back({a, b, contact, trigger, true, false, false});
}

void ContactTracker::EndContact(b2Contact* contact) {
    for (Pair& p : pairs_) {
        if (!p.done && p.contact == contact) {
            p.contact = nullptr;
            p.touching = false;
            return;
        }
    }
}

// ------------------------------------------------------------------------------- after the step

void ContactTracker::Dispatch() {
    ++depth_;
    const std::size_t n = pairs_.size();  // no pair is added outside the step
    for (std::size_t i = 0; i < n; ++i) {
        Pair& p = pairs_[i];
        if (p.done) continue;
        // Nothing is said about a collider whose destruction was requested, except its exit.
        const bool live = p.a->Alive() && p.b->Alive();
        if (p.touching) {
            if (!live) continue;
            if (!p.entered) Deliver(p, Phase::Enter);
            else if (ListensForStay(*p.a, p.trigger) || ListensForStay(*p.b, p.trigger)) Deliver(p, Phase::Stay);
            continue;
        }
        // Ended in the step or by a rebuild that did not touch again. A touch that began and ended
        // within one step still gets its enter, so a fast body never slips through a trigger unseen.
        if (!p.entered && live) Deliver(p, Phase::Enter);
        if (p.done) continue;
        p.done = true;
        if (p.entered) Deliver(p, Phase::Exit);
    }
    if (--depth_ == 0) Compact();
}

// A stay goes only to the sides that listen for it (Dispatch sends none when neither does).
void ContactTracker::Deliver(Pair& p, ContactPhase phase) {
    if (phase == Phase::Enter) p.entered = true;  // before the callbacks, which may end the pair
    const bool stay = phase == Phase::Stay;
    const bool toA = !stay || ListensForStay(*p.a, p.trigger);
    const bool toB = !stay || ListensForStay(*p.b, p.trigger);
    ContactPoint forA[b2_maxManifoldPoints], forB[b2_maxManifoldPoints];
    int count = 0;
    if (!p.trigger && phase != Phase::Exit && p.contact) {
        // Copied before any callback: one may destroy the contact.
        b2WorldManifold wm;
        p.contact->GetWorldManifold(&wm);
        count = p.contact->GetManifold()->pointCount;
        // Box2D's normal points from fixture A to fixture B.
        const b2Vec2 towardB = ColliderOf(p.contact->GetFixtureA()) == p.a ? wm.normal : -wm.normal;
        for (int i = 0; i < count; ++i) {
            const Vec2 point{wm.points[i].x, wm.points[i].y};
            forA[i] = {point, {-towardB.x, -towardB.y}, wm.separations[i]};
            forB[i] = {point, {towardB.x, towardB.y}, wm.separations[i]};
        }
    }
    Collider& a = *p.a;
    Collider& b = *p.b;
    const bool trigger = p.trigger;
    PhysicsBody* bodyA = a.attachedBody();
    PhysicsBody* bodyB = b.attachedBody();
    if (toA) DeliverSide(phase, trigger, a, bodyA, b, bodyB, {forA, std::size_t(count)});
    if (phase != Phase::Exit && p.done) return;  // a callback took one of them out of the world
    if (toB) DeliverSide(phase, trigger, b, bodyB, a, bodyA, {forB, std::size_t(count)});
}

// ------------------------------------------------------------------------- leaving the world

void ContactTracker::EndPairsOf(const Collider* collider, const PhysicsBody* body) {
    for (Pair& p : pairs_) {
        if (p.done) continue;
        const bool involved = (collider && (p.a == collider || p.b == collider)) ||
                              (body && (p.a->attachedBody() == body || p.b->attachedBody() == body));
        if (!involved) continue;
        p.done = true;
        if (p.entered) exits_.push_back({p.a, p.b, p.a->attachedBody(), p.b->attachedBody(), p.trigger});
    }
}

void ContactTracker::FlushExits() {
    if (flushing_) return;
    flushing_ = true;
    for (std::size_t i = 0; i < exits_.size(); ++i) {
        const Exit e = exits_[i];  // a copy: an exit callback may queue more
        DeliverSide(Phase::Exit, e.trigger, *e.a, e.bodyA, *e.b, e.bodyB, {});
        DeliverSide(Phase::Exit, e.trigger, *e.b, e.bodyB, *e.a, e.bodyA, {});
    }
    exits_.clear();
    flushing_ = false;
    if (depth_ == 0) Compact();
}

void ContactTracker::Compact() {
    std::erase_if(pairs_, [](const Pair& p) { return p.done; });
}

}  // namespace engine

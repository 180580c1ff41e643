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

using Phase = ContactPhase;

// The hook a phase calls on the components of a side.
std::uint16_t HookFor(Phase phase, bool trigger) {
    switch (phase) {
        case Phase::Enter: return trigger ? kHookTriggerEnter : kHookCollisionEnter;
        case Phase::Stay: return trigger ? kHookTriggerStay : kHookCollisionStay;
        default: return trigger ? kHookTriggerExit : kHookCollisionExit;
    }
}

// Whether a component on the collider's object, or on its body's object, overrides `hook`.
bool Hears(const Collider& c, const PhysicsBody* body, std::uint16_t hook) {
    return (c.gameObject().componentHooks() & hook) || (body && (body->gameObject().componentHooks() & hook));
}

bool ListensForStay(const Collider& c, bool trigger) {
    return Hears(c, c.attachedBody(), HookFor(Phase::Stay, trigger));
}

// Calls `call` on every live component of the collider's object and, for a collider on a child of its
// body, of the body's object, skipping an object none of whose components override `hook` (the call
// would do nothing). Each object is looked at when its turn comes, and index loops: a callback may
// add components.
template <class F>
void ForEachRecipient(Collider& self, PhysicsBody* body, std::uint16_t hook, F&& call) {
    SceneObject* own = &self.gameObject();
    SceneObject* bodyObject = body && &body->gameObject() != own ? &body->gameObject() : nullptr;
    for (SceneObject* o : {own, bodyObject}) {
        if (!o || !(o->componentHooks() & hook)) continue;
        const auto& list = o->components();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (Component* c = list[i].get(); c->Alive()) Guarded([&] { call(*c); });
    }
}

void DeliverSide(Phase phase, bool trigger, Collider& self, PhysicsBody* selfBody, Collider& other,
                 PhysicsBody* otherBody, std::span<const ContactPoint> points) {
    const std::uint16_t hook = HookFor(phase, trigger);
    if (trigger) {
        ForEachRecipient(self, selfBody, hook, [&](Component& c) {
            if (phase == Phase::Enter) c.OnTriggerEnter(other);
            else if (phase == Phase::Stay) c.OnTriggerStay(other);
            else c.OnTriggerExit(other);
        });
        return;
    }
    const Collision collision{&other, otherBody, &self, points};
    ForEachRecipient(self, selfBody, hook, [&](Component& c) {
        if (phase == Phase::Enter) c.OnCollisionEnter(collision);
        else if (phase == Phase::Stay) c.OnCollisionStay(collision);
        else c.OnCollisionExit(collision);
    });
}

}  // namespace

ContactTracker::ContactTracker(const PhysicsSettings& settings)
    : settings_(&settings), hooksSeen_(SceneObject::HookGeneration()) {
    pairs_.reserve(256);
    due_.reserve(256);
    next_.reserve(256);
    exits_.reserve(64);
}

// ------------------------------------------------------------------------------ inside the step

bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return settings_->Collides(ColliderOf(a)->builtLayer_, ColliderOf(b)->builtLayer_);
}

// A pair that touches again had ended since the last delivery, so it is among the due ones.
void ContactTracker::BeginContact(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    const bool stay = ListensForStay(*a, trigger) || ListensForStay(*b, trigger);
    for (std::uint32_t i : due_) {
        Pair& p = pairs_[i];
        if (p.done || p.trigger != trigger) continue;
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) {
            p.contact = contact;
            p.touching = true;
            p.stay = stay;  // its collider may have another body now
            return;
        }
    }
    pairs_.push_back({a, b, contact, trigger, true, false, false, stay, false});
    MarkDue(std::uint32_t(pairs_.size() - 1));
}

void ContactTracker::EndContact(b2Contact* contact) {
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (!p.done && p.contact == contact) {
            p.contact = nullptr;
            p.touching = false;
            MarkDue(std::uint32_t(i));
            return;
        }
    }
}

// ------------------------------------------------------------------------------- after the step

// Due pairs are delivered in the order the pairs began. One that a callback makes due is delivered
// in this pass when it comes later in that order, and at the next step otherwise.
void ContactTracker::Dispatch() {
    if (dispatching_) return;  // from a callback of its own
    if (SceneObject::HookGeneration() != hooksSeen_) LookForStays();
    dispatching_ = true;
    std::sort(due_.begin(), due_.end());
    next_.clear();
    for (at_ = 0; at_ < due_.size(); ++at_) {
        const std::uint32_t i = due_[at_];
        Pair& p = pairs_[i];  // no pair is added outside the step
        p.due = false;
        ++work_.pairsLookedAt;
        if (!p.done) {
            // Nothing is said about a collider whose destruction was requested, except its exit.
            const bool live = p.a->Alive() && p.b->Alive();
            if (p.touching) {
                if (live && !p.entered) Deliver(p, Phase::Enter);
                else if (live && p.stay) Deliver(p, Phase::Stay);
            } else {
                // Ended in the step or by a rebuild that did not touch again. A touch that began and
                // ended within one step still gets its enter, so a fast body never slips through a
                // trigger unseen.
                if (!p.entered && live) Deliver(p, Phase::Enter);
                if (!p.done) {
                    Finish(p);
                    if (p.entered) Deliver(p, Phase::Exit);
                }
            }
            // Looked at again next step: a pair listened to for stays, or one still owed its enter.
            if (!p.done && !p.due && p.touching && (p.stay || !p.entered)) {
                p.due = true;
                next_.push_back(i);
            }
        }
        if (SceneObject::HookGeneration() != hooksSeen_) LookForStays();  // a callback added a listener
    }
    due_.swap(next_);
    dispatching_ = false;
    Compact();
}

// A stay goes only to the sides that listen for it (Dispatch sends none when neither does); enters
// and exits to the objects that listen for them. Contact points are worked out only when a side
// listens: a side that does not runs no callback, so it cannot start listening before the other side.
void ContactTracker::Deliver(Pair& p, ContactPhase phase) {
    if (phase == Phase::Enter) p.entered = true;  // before the callbacks, which may end the pair
    const std::uint16_t hook = HookFor(phase, p.trigger);
    Collider& a = *p.a;
    Collider& b = *p.b;
    const bool trigger = p.trigger;
    PhysicsBody* bodyA = a.attachedBody();
    PhysicsBody* bodyB = b.attachedBody();
    const bool toA = Hears(a, bodyA, hook);
    const bool toB = Hears(b, bodyB, hook);
    if (!toA && !toB) return;
    ContactPoint forA[b2_maxManifoldPoints], forB[b2_maxManifoldPoints];
    int count = 0;
    if (!trigger && phase != Phase::Exit && p.contact) {
        // Copied before any callback: one may destroy the contact.
        ++work_.pointSets;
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
    if (toA) DeliverSide(phase, trigger, a, bodyA, b, bodyB, {forA, std::size_t(count)});
    if (phase != Phase::Exit && p.done) return;  // a callback took one of them out of the world
    // An enter or exit looks at b's objects when their turn comes: a's callbacks may have given them a
    // listener. A stay keeps to the sides that listened before any callback.
    if (toB || phase != Phase::Stay) DeliverSide(phase, trigger, b, bodyB, a, bodyA, {forB, std::size_t(count)});
}

// Lists a pair for the next delivery, or for this one while it runs (see Dispatch).
void ContactTracker::MarkDue(std::uint32_t index) {
    Pair& p = pairs_[index];
    if (p.due) return;
    p.due = true;
    if (!dispatching_) {
        due_.push_back(index);
    } else if (index <= due_[at_]) {
        next_.push_back(index);
    } else {
        due_.insert(std::upper_bound(due_.begin() + std::ptrdiff_t(at_) + 1, due_.end(), index), index);
    }
}

// An object gained a hook: every touching pair is looked at for whether a side now listens for stays.
void ContactTracker::LookForStays() {
    hooksSeen_ = SceneObject::HookGeneration();
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (p.done) continue;
        p.stay = ListensForStay(*p.a, p.trigger) || ListensForStay(*p.b, p.trigger);
        if (p.stay && p.touching) MarkDue(std::uint32_t(i));
    }
}

void ContactTracker::Finish(Pair& p) {
    p.done = true;
    ++finished_;
}

// ------------------------------------------------------------------------- leaving the world

void ContactTracker::EndPairsOf(const Collider* collider, const PhysicsBody* body) {
    for (Pair& p : pairs_) {
        if (p.done) continue;
        const bool involved = (collider && (p.a == collider || p.b == collider)) ||
                              (body && (p.a->attachedBody() == body || p.b->attachedBody() == body));
        if (!involved) continue;
        Finish(p);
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
    Compact();
}

// Done pairs are dropped once they are as many as the rest (outside a delivery, which holds indices),
// so a pair that ends costs no walk of all pairs. The due list is rebuilt in the pairs' new places.
void ContactTracker::Compact() {
    if (dispatching_ || finished_ == 0 || 2 * finished_ < pairs_.size()) return;
    std::erase_if(pairs_, [](const Pair& p) { return p.done; });
    finished_ = 0;
    due_.clear();
    for (std::size_t i = 0; i < pairs_.size(); ++i)
        if (pairs_[i].due) due_.push_back(std::uint32_t(i));
}

}  // namespace engine

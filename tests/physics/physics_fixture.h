// Shared pieces of the physics tests: a runner with one fixed step per frame, boxes and bodies made
// in one line, and a component that counts the contact callbacks it gets.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/headless/headless_runner.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_manager.h"

namespace physics_test {

using namespace engine;

// Frames of exactly one fixed step, so frames and physics steps can be counted alike.
inline HeadlessRunner::Options OneStepPerFrame() {
    HeadlessRunner::Options o;
    o.frameDelta = 0.02f;
    return o;
}

inline BoxCollider* MakeBox(const std::string& name, Vec2 position, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject* o = CreateObject(name, parent);
    o->transform().SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

inline BoxCollider* MakeTrigger(const std::string& name, Vec2 position, Vec2 size) {
    BoxCollider* zone = MakeBox(name, position, size);
    zone->SetIsTrigger(true);
    return zone;
}

inline PhysicsBody* MakeBody(const std::string& name, Vec2 position, Vec2 size, BodyType type = BodyType::Dynamic) {
    BoxCollider* box = MakeBox(name, position, size);
    auto* body = box->gameObject().AddComponent<PhysicsBody>();
    body->SetBodyType(type);
    return body;
}

// Counts every contact callback and keeps the last collision's contacts. `onCollisionEnter` and
// `onTriggerEnter` let a test act from inside a callback.
class ContactLog : public Component {
public:
    int collisionEnters = 0, collisionStays = 0, collisionExits = 0;
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    std::vector<std::string> events;  // "enter <other>", "stay <other>", "exit <other>"; triggers prefixed "trigger "
    std::vector<ContactPoint> lastContacts;
    PhysicsBody* lastBody = nullptr;
    Collider* lastThis = nullptr;
    bool logStays = false;
    std::function<void(const Collision&)> onCollisionEnter;
    std::function<void(Collider&)> onTriggerEnter;

    void OnCollisionEnter(const Collision& c) override {
        ++collisionEnters;
        Note("enter", *c.collider);
        Keep(c);
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionStay(const Collision& c) override {
        ++collisionStays;
        if (logStays) Note("stay", *c.collider);
        Keep(c);
    }
    void OnCollisionExit(const Collision& c) override {
        ++collisionExits;
        Note("exit", *c.collider);
        Keep(c);
    }
    void OnTriggerEnter(Collider& other) override {
        ++triggerEnters;
        Note("trigger enter", other);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(Collider& other) override {
        ++triggerStays;
        if (logStays) Note("trigger stay", other);
    }
    void OnTriggerExit(Collider& other) override {
        ++triggerExits;
        Note("trigger exit", other);
    }

private:
    void Note(const char* what, Collider& other) { events.push_back(std::string(what) + " " + other.name()); }
    void Keep(const Collision& c) {
        lastContacts.assign(c.contacts.begin(), c.contacts.end());
        lastBody = c.body;
        lastThis = c.thisCollider;
    }
};

}  // namespace physics_test

// The peer scene: a platformer micro-scene built twice, through the engine (EngineScene) and through
// bare Box2D 2.4 driven by hand (RawScene), frame for frame the same world. BM_PeerScene
// (peer_scene.cpp) times the two side by side; the frame timing program (bench/web/) times the
// engine's side natively and in WebAssembly.
//
// The scene, in metres with y up: 300 static 1×1 tiles (a floor of 100 and 200 scattered platforms),
// two end walls, 20 trigger zones that see only the boxes, and 10 dynamic 0.8×0.8 boxes with fixed
// rotation. Every frame each box runs left or right, probes the ground with a short downward ray and
// now and then jumps; then one 0.02 s step. The engine does its per-frame logic in one component's
// FixedUpdate, with the runtime's frame around it. The engine's probe asks only whether the ray hits
// (RayCastAny, which stops at the first hit); the raw probe is Box2D's usual one, clipped to the
// nearest hit, as it was when these figures were first taken.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "engine/headless/headless_runner.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_manager.h"

namespace peer_scene {

using engine::Vec2;

// ------------------------------------------------------------------------------------- the scene

constexpr float kStep = 0.02f;
constexpr Vec2 kGravity{0, -29.43f};
constexpr int kBoxes = 10;
constexpr int kZones = 20;
constexpr Vec2 kBoxSize{0.8f, 0.8f};
constexpr float kBoxMass = 0.64f;  // density 1
constexpr float kFriction = 0.4f;
constexpr float kProbe = 0.55f;
constexpr int kFrames = 20000;

struct Placement {
    Vec2 position;
    Vec2 size;
};

inline std::vector<Placement> Tiles() {
    std::vector<Placement> out;
    for (int x = 0; x < 100; ++x) out.push_back({{float(x), 0}, {1, 1}});
    for (int i = 0; i < 200; ++i) out.push_back({{float((i * 37) % 100), float(2 + (i * 13) % 8)}, {1, 1}});
    out.push_back({{-1, 10}, {1, 20}});
    out.push_back({{100, 10}, {1, 20}});
    return out;
}

inline Vec2 ZoneAt(int i) { return {float(5 * i), 1}; }
inline Vec2 BoxStart(int i) { return {float(5 + 9 * i), 12}; }

// What box i does in `frame`: its run speed, and whether it jumps when it stands on something.
inline float RunSpeed(int frame, int i) {
    const float s = std::sin(float(frame) / 50 + float(i));
    return s > 0 ? 4.0f : s < 0 ? -4.0f : 0.0f;
}
inline bool JumpFrame(int frame, int i) { return frame % 45 == i % 45; }
constexpr float kJumpSpeed = 9;

struct Counts {
    int enters = 0;
    int jumps = 0;
};

// ----------------------------------------------------------------------------- through the engine

enum Layer { kTileLayer = 0, kBoxLayer = 1, kZoneLayer = 2 };

class EnterCounter : public engine::Component {
public:
    Counts* counts = nullptr;
    void OnTriggerEnter(engine::Collider&) override { ++counts->enters; }
};

class Driver : public engine::Component {
public:
    std::array<engine::PhysicsBody*, kBoxes> boxes{};
    Counts* counts = nullptr;

    void FixedUpdate() override {
        engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
        for (int i = 0; i < kBoxes; ++i) {
            engine::PhysicsBody& b = *boxes[i];
            Vec2 v{RunSpeed(frame_, i), b.velocity().y};
            const bool grounded = world.RayCastAny(b.position(), {0, -1}, kProbe, 1 << kTileLayer);
            if (grounded && JumpFrame(frame_, i)) {
                v.y = kJumpSpeed;
                ++counts->jumps;
            }
            b.SetVelocity(v);
        }
        ++frame_;
    }

private:
    int frame_ = 0;
};

struct EngineScene {
    engine::HeadlessRunner runner{Options()};
    Counts counts;
    Driver* driver = nullptr;

    static engine::HeadlessRunner::Options Options() {
        engine::HeadlessRunner::Options o;
        o.frameDelta = kStep;
        return o;
    }

    EngineScene() {
        engine::Time::SetFixedDeltaTime(kStep);
        engine::PhysicsSettings settings;
        settings.gravity = kGravity;
        settings.layerNames[kBoxLayer] = "Box";
        settings.layerNames[kZoneLayer] = "Zone";
        for (int layer = 0; layer < engine::kMaxLayers; ++layer) settings.SetCollision(kZoneLayer, layer, false);
        settings.SetCollision(kZoneLayer, kBoxLayer, true);
        engine::PhysicsWorld::Get().SetSettings(settings);

        for (const Placement& p : Tiles()) Make("tile", p.position, p.size, kTileLayer);
        for (int i = 0; i < kZones; ++i) {
            engine::BoxCollider* zone = Make("zone", ZoneAt(i), {1, 1}, kZoneLayer);
            zone->SetIsTrigger(true);
            zone->gameObject().AddComponent<EnterCounter>()->counts = &counts;
        }
        driver = engine::CreateObject("driver")->AddComponent<Driver>();
        driver->counts = &counts;
        for (int i = 0; i < kBoxes; ++i) {
            engine::BoxCollider* box = Make("box", BoxStart(i), kBoxSize, kBoxLayer);
            auto* body = box->gameObject().AddComponent<engine::PhysicsBody>();
            body->SetFixedRotation(true);
            body->SetAngularDrag(0);
            body->SetMass(kBoxMass);
            driver->boxes[i] = body;
        }
    }

    static engine::BoxCollider* Make(const char* name, Vec2 position, Vec2 size, int layer) {
        engine::SceneObject* o = engine::CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        engine::BoxCollider* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    void Frame() { runner.Step(1); }
    Vec2 BoxPosition(int i) const { return driver->boxes[i]->position(); }
};

// ----------------------------------------------------------------------------- through bare Box2D

// The same world made in the order the engine makes it: the boxes' bodies when their PhysicsBody
// joins, then at the first step every shape in the order its collider joined, each static one on a
// body of its own, and the boxes' mass set as the engine sets a body's mass.
struct RawScene final : b2ContactListener {
    b2World world{{kGravity.x, kGravity.y}};
    Counts counts;
    std::array<b2Body*, kBoxes> boxes{};
    int frame = 0;

    static constexpr std::uint16_t kTileBits = 1, kBoxBits = 2, kZoneBits = 4;

    RawScene() {
        world.SetContactListener(this);
        for (int i = 0; i < kBoxes; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = {BoxStart(i).x, BoxStart(i).y};
            def.fixedRotation = true;
            boxes[i] = world.CreateBody(&def);
        }
        for (const Placement& p : Tiles()) AddBox(*StaticBody(p.position), p.size, kTileBits);
        for (int i = 0; i < kZones; ++i) AddBox(*StaticBody(ZoneAt(i)), {1, 1}, kZoneBits);
        for (b2Body* box : boxes) {
            AddBox(*box, kBoxSize, kBoxBits);
            b2MassData md;
            box->GetMassData(&md);
            md.mass = kBoxMass;
            box->SetMassData(&md);
        }
    }

    b2Body* StaticBody(Vec2 position) {
        b2BodyDef def;
        def.position = {position.x, position.y};
        return world.CreateBody(&def);
    }

    // Zones are sensors that meet boxes only; tiles and boxes meet everything.
    static void AddBox(b2Body& body, Vec2 size, std::uint16_t category) {
        b2PolygonShape shape;
        shape.SetAsBox(size.x / 2, size.y / 2);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.friction = kFriction;
        fd.isSensor = category == kZoneBits;
        fd.filter.categoryBits = category;
        fd.filter.maskBits = category == kZoneBits ? kBoxBits : 0xFFFF;
        body.CreateFixture(&fd);
    }

    void BeginContact(b2Contact* c) override {
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) ++counts.enters;
    }

    struct GroundProbe final : b2RayCastCallback {
        bool hit = false;
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
            if (f->IsSensor() || f->GetBody()->GetType() != b2_staticBody) return -1;
            hit = true;
            return fraction;
        }
    };

    void Frame() {
        for (int i = 0; i < kBoxes; ++i) {
            b2Body& b = *boxes[i];
            b2Vec2 v{RunSpeed(frame, i), b.GetLinearVelocity().y};
            GroundProbe probe;
            world.RayCast(&probe, b.GetPosition(), b.GetPosition() - b2Vec2(0, kProbe));
            if (probe.hit && JumpFrame(frame, i)) {
                v.y = kJumpSpeed;
                ++counts.jumps;
            }
            b.SetLinearVelocity(v);
        }
        world.Step(kStep, 8, 3);
        ++frame;
    }
    Vec2 BoxPosition(int i) const { return {boxes[i]->GetPosition().x, boxes[i]->GetPosition().y}; }
};

}  // namespace peer_scene

// BM_PhysicsEngineVsRaw: one physics step of a level-sized world (300 static boxes, 10 awake dynamic
// bodies) through the engine's PhysicsWorld and, in the same run, through bare Box2D with the same
// bodies. Counters: engine_us and raw_us per step, ratio (engine / raw; the target is 1.1 or less),
// median_ratio (from median steps; see side_by_side.h) and allocs_per_step of the engine's step
// (Box2D's own allocations use malloc and are not counted; the target is 0).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include "engine/headless/headless_runner.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_manager.h"
#include "side_by_side.h"

namespace {

constexpr float kStep = 0.02f;

struct Placement {
    engine::Vec2 position;
    engine::Vec2 size;
};

// A floor of 200 tiles, two walls of 20, and 60 floating platform tiles; ten boxes dropped between.
std::vector<Placement> StaticBoxes() {
    std::vector<Placement> out;
    for (int i = 0; i < 200; ++i) out.push_back({{float(i) - 100, 0}, {1, 1}});
    for (int i = 0; i < 20; ++i) {
        out.push_back({{-101, float(i) + 1}, {1, 1}});
        out.push_back({{100, float(i) + 1}, {1, 1}});
    }
    for (int i = 0; i < 60; ++i) out.push_back({{float(i * 3) - 90, 4.0f + float(i % 3) * 3}, {2, 0.5f}});
    return out;
}

std::vector<Placement> DynamicBoxes() {
    std::vector<Placement> out;
    for (int i = 0; i < 10; ++i) out.push_back({{float(i) * 2 - 10, 12}, {0.8f, 0.8f}});
    return out;
}

void BuildRaw(b2World& world) {
    for (const Placement& p : StaticBoxes()) {
        b2BodyDef def;
        def.position = {p.position.x, p.position.y};
        b2PolygonShape shape;
        shape.SetAsBox(p.size.x / 2, p.size.y / 2);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.friction = 0.4f;  // the engine's default material
        world.CreateBody(&def)->CreateFixture(&fd);
    }
    for (const Placement& p : DynamicBoxes()) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {p.position.x, p.position.y};
        def.allowSleep = false;
        def.linearVelocity = {3, 0};
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(p.size.x / 2, p.size.y / 2);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.friction = 0.4f;
        body->CreateFixture(&fd);
        b2MassData md;
        body->GetMassData(&md);
        md.I *= 1 / md.mass;
        md.mass = 1;
        body->SetMassData(&md);
    }
}

void BuildEngine() {
    for (const Placement& p : StaticBoxes()) {
        engine::SceneObject* o = engine::CreateObject("tile");
        o->transform().SetPosition(p.position);
        o->AddComponent<engine::BoxCollider>()->SetSize(p.size);
    }
    for (const Placement& p : DynamicBoxes()) {
        engine::SceneObject* o = engine::CreateObject("box");
        o->transform().SetPosition(p.position);
        o->AddComponent<engine::BoxCollider>()->SetSize(p.size);
        auto* body = o->AddComponent<engine::PhysicsBody>();
        body->SetAllowSleep(false);
        body->SetVelocity({3, 0});
    }
}

void BM_PhysicsEngineVsRaw(benchmark::State& state) {
    engine::HeadlessRunner runner;
    engine::Time::SetFixedDeltaTime(kStep);
    BuildEngine();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    b2World raw({0, -9.81f});
    BuildRaw(raw);
    for (int i = 0; i < 300; ++i) {  // land, settle and fill every buffer
        world.FixedStep();
        raw.Step(kStep, 8, 3);
    }

    bench_support::TimeSideBySide(
        state, "allocs_per_step", [&] { world.FixedStep(); }, [&] { raw.Step(kStep, 8, 3); });
}
BENCHMARK(BM_PhysicsEngineVsRaw)->Unit(benchmark::kMicrosecond);

}  // namespace

// Small physics worlds for the gameplay scenario tests: frames of exactly one 0.01 s physics step,
// static boxes, and a character built as the level templates build it (dynamic body, box collider,
// InputController, Move, Jump, Ground) on the player layer, probing the ground layer.
#pragma once
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/headless/headless_runner.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/core/ground.h"
#include "gameplay/core/input_controller.h"
#include "gameplay/core/jump.h"
#include "gameplay/core/move.h"
#include "tests/support/sound_setup.h"

namespace play_test {

constexpr int kGroundLayer = 0;
constexpr int kPlayerLayer = 8;
constexpr float kStep = 0.01f;

inline engine::HeadlessRunner::Options StepFrames() {
    engine::HeadlessRunner::Options o;
    o.frameDelta = kStep;
    return o;
}

// A static box centred at `centre`.
inline engine::BoxCollider* Solid(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                                  engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = engine::CreateObject(name, parent);
    o->transform().SetPosition(centre);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

struct Character {
    engine::SceneObject* object = nullptr;
    engine::PhysicsBody* body = nullptr;
    Core::InputController* input = nullptr;
    Core::Move* move = nullptr;
    Core::Jump* jump = nullptr;
    Core::Ground* ground = nullptr;
};

// A 1 × 1 character whose centre is at `centre`.
inline Character MakeCharacter(engine::Vec2 centre, engine::SceneObject* parent = nullptr) {
    engine::AwakeBatch fieldsFirst;
    Character c;
    c.object = engine::CreateObject("character", parent);
    c.object->SetLayer(kPlayerLayer);
    c.object->transform().SetPosition(centre);
    c.body = c.object->AddComponent<engine::PhysicsBody>();
    c.body->SetFixedRotation(true);
    c.object->AddComponent<engine::BoxCollider>();
    c.input = c.object->AddComponent<Core::InputController>();
    c.move = c.object->AddComponent<Core::Move>();
    c.jump = c.object->AddComponent<Core::Jump>();
    c.jump->groundMask = 1 << kGroundLayer;
    c.ground = c.object->AddComponent<Core::Ground>();
    return c;
}

// Records a body's velocity in every fixed step. Made after another component, it sees what that
// component's FixedUpdate wrote; made before, what the previous physics step left.
class VelocityProbe : public engine::Component {
public:
    engine::PhysicsBody* body = nullptr;
    std::vector<engine::Vec2> seen;

protected:
    void FixedUpdate() override { seen.push_back(body->velocity()); }
};

struct PlayFixture {
    PlayFixture() { engine::Time::SetFixedDeltaTime(kStep); }
    engine::HeadlessRunner runner{StepFrames()};
    testing_support::SoundSetup sounds;

    void Seconds(float s) { runner.Step(int(s / kStep + 0.5f)); }
};

}  // namespace play_test

// Traps that act through physics: the sliding wall's push, the falling block's kill test, and the
// character running on at once after a teleport.
#include <gtest/gtest.h>

#include "flow/data.h"
#include "flow/game_controller.h"
#include "gameplay/core/level.h"
#include "gameplay/trap/action_move_x.h"
#include "gameplay/trap/action_teleport.h"
#include "gameplay/trap/falling_object.h"
#include "play_world.h"
#include "tests/support/prefs_fixture.h"

using namespace play_test;
using GameEngine::Data;

namespace {

// The push of one fixed step: the velocity a probe made after the wall sees, minus the one a probe
// made before it saw.
struct PushMeter {
    VelocityProbe* before = nullptr;
    VelocityProbe* after = nullptr;
    // Both probes exist before the first step runs, so the same index names the same fixed step in
    // either list.
    float Push(std::size_t step) const { return after->seen[step].x - before->seen[step].x; }
};

class PhysicsTrapTest : public testing_support::PrefsFixture, public PlayFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        // The count goes down with a death, so a test reads 2 after one kill and 3 after none.
        Data::SetNumberOfDeath(3);
        // The live level the traps end their attempt on.
        controller->UseLevel(*engine::CreateObject("Level")->AddComponent<Level>());
    }
    GameController* controller = engine::CreateObject("GameController")->AddComponent<GameController>();
};

// A kinematic wall at x = 0 and a floating character leaning on its right side, pressed against it
// by a sideways gravity.
class SlidingWallTest : public PhysicsTrapTest {
protected:
    void SetUp() override {
        PhysicsTrapTest::SetUp();
        engine::PhysicsWorld::Get().SetGravity({-5, 0});
        // Creation order decides what a probe sees: this one must be made before the slide and
        // `after` behind it, or their difference would no longer be the slide's push.
        meter.before = engine::CreateObject("before")->AddComponent<VelocityProbe>();
        wall = Solid("wall", {0, 0}, {1, 2});
        wall->gameObject().AddComponent<engine::PhysicsBody>()->SetBodyType(engine::BodyType::Kinematic);
        {
            engine::AwakeBatch fieldsFirst;
            slide = wall->gameObject().AddComponent<Trap::ActionMoveX>();
            slide->container = &wall->gameObject();
            slide->to = 1;
            slide->duration = 0.5f;
            slide->force = 0.01f;
        }
        engine::SceneObject* c = engine::CreateObject("character");
        // The wall's right face is at 0.5 and the 1 × 1 character's left side at 0.52. Under a
        // pull of 5 the gap of 0.02 closes in about 0.09 s, so the 0.2 s at the end of SetUp
        // leaves the two in contact.
        c->transform().SetPosition({1.02f, 0});
        body = c->AddComponent<engine::PhysicsBody>();
        body->SetFixedRotation(true);
        c->AddComponent<engine::BoxCollider>();
        c->AddComponent<Core::InputController>();
        meter.after = engine::CreateObject("after")->AddComponent<VelocityProbe>();
        meter.before->body = meter.after->body = body;
        Seconds(0.2f);
    }
    // Pushes from now on, one per step, and whether the wall moved all through that step.
    std::vector<std::pair<float, bool>> Record(float seconds) {
        std::vector<std::pair<float, bool>> out;
        // Adding 0.5 rounds to the nearest count; a quotient just under 80 would otherwise be cut
        // to 79 steps.
        for (int i = 0; i < int(seconds / kStep + 0.5f); ++i) {
            // The size before the step is the index at which the coming step will be recorded.
            const std::size_t step = meter.after->seen.size();
            // The state is read on both sides of the step, so the step in which the wall arrives
            // counts as not moving.
            const bool wasMoving = slide->moving();
            runner.Step(1);
            out.push_back({meter.Push(step), wasMoving && slide->moving()});
        }
        return out;
    }
    engine::BoxCollider* wall = nullptr;
    Trap::ActionMoveX* slide = nullptr;
    engine::PhysicsBody* body = nullptr;
    PushMeter meter;
};

}  // namespace

TEST_F(SlidingWallTest, PushesEveryStepWhileMovingAndStopsOnArrival) {
    EXPECT_NEAR(Record(0.1f).back().first, 0, 1e-6f);  // touching but idle: no push
    slide->InvokeAction();
    const auto pushes = Record(0.8f);
    int pushed = 0;
    for (auto [push, moving] : pushes) {
        if (moving) {
            EXPECT_NEAR(push, 0.01f, 1e-4f);
            ++pushed;
        } else {
            EXPECT_NEAR(push, 0, 1e-6f);
        }
    }
    // The motion takes 0.5 s, about 50 of the 80 recorded steps. The bound leaves a few for start
    // and arrival, and stops the test from passing when the wall never moves.
    EXPECT_GE(pushed, 45);
    EXPECT_EQ(wall->transform().localPosition().x, 1);
}

TEST_F(SlidingWallTest, AContactThatEndedBeforeTheMotionNeverPushes) {
    // Five steps away end the contact made in SetUp. Back at 1.02 the character has 0.1 s to close
    // the 0.02 gap again, so it can be leaning on the wall when the motion starts, and still no
    // step may push it.
    body->gameObject().transform().SetPosition({4, 0});
    Seconds(0.05f);
    body->gameObject().transform().SetPosition({1.02f, 0});
    // The sideways gravity has built up a speed of about -0.25 by now, which would carry over into
    // the new approach.
    body->SetVelocity({0, 0});
    Seconds(0.1f);
    slide->InvokeAction();
    for (auto [push, moving] : Record(0.6f)) EXPECT_NEAR(push, 0, 1e-6f);
    // Shows that the motion did run, so the zero pushes do not come from an idle wall.
    EXPECT_EQ(wall->transform().localPosition().x, 1);
}

TEST_F(SlidingWallTest, WithoutADurationThePieceJumpsToItsTargetAndNeverPushes) {
    // Changed after SetUp has already stepped the world, so this relies on the duration being read
    // when the action is invoked or later.
    slide->duration = 0;
    slide->InvokeAction();
    for (auto [push, moving] : Record(0.1f)) EXPECT_NEAR(push, 0, 1e-6f);
    EXPECT_EQ(wall->transform().localPosition().x, 1);
}

namespace {

class FallingBlockTest : public PhysicsTrapTest {
protected:
    void SetUp() override {
        PhysicsTrapTest::SetUp();
        // `hero` is built by its member initialiser, before SetUp runs, so its input is ready
        // here.
        controller->input = hero.input;
    }
    engine::PhysicsBody* Block(engine::Vec2 centre) {
        engine::PhysicsBody* b = Solid("block", centre, {1, 1})->gameObject().AddComponent<engine::PhysicsBody>();
        b->SetFixedRotation(true);
        b->gameObject().AddComponent<Trap::FallingObject>();
        return b;
    }
    // The floor's top is at 0.5, so a 1 × 1 body centred at y 1.02 starts 0.02 above it.
    engine::BoxCollider* floor = Solid("floor", {0, 0}, {20, 1});
    Character hero = MakeCharacter({0, 1.02f});
};

}  // namespace

TEST_F(FallingBlockTest, ABlockLandingOnTheHeadKills) {
    Block({0, 4});
    Seconds(1);
    // Exactly one death: the block must not count again while it lies on the character.
    EXPECT_EQ(Data::NumberOfDeath(), 2);
}

TEST_F(FallingBlockTest, WalkingIntoARestingBlockOrLandingOnItDoesNot) {
    // The large mass keeps the character from shoving the block away. Its left side is at 2.5, so
    // the character's centre should stop near x = 2.
    Block({3, 1.02f})->SetMass(1000);
    Seconds(0.3f);
    hero.input->PressRight(true);
    Seconds(1);
    EXPECT_LT(hero.object->transform().position().x, 2.1f);  // stopped by the block
    hero.input->PressRight(false);
    // Dropped from above, the character should come to rest near y = 2.02 on the block; on the
    // floor it would be at 1.02.
    hero.object->transform().SetPosition({3, 3.5f});
    Seconds(1);
    EXPECT_GT(hero.object->transform().position().y, 1.9f);  // standing on it
    EXPECT_EQ(Data::NumberOfDeath(), 3);
}

TEST_F(FallingBlockTest, OnlyTheCharacterIsKilled) {
    // The crate has a body and a collider like the character but none of its gameplay components,
    // and it meets the same fall as in the killing test.
    Solid("crate", {-4, 1.02f}, {1, 1})->gameObject().AddComponent<engine::PhysicsBody>();
    Block({-4, 4});
    Seconds(1);
    EXPECT_EQ(Data::NumberOfDeath(), 3);
}

TEST_F(FallingBlockTest, AfterATeleportTheHeldDirectionMovesTheCharacterAtOnce) {
    engine::SceneObject* destination = engine::CreateObject("destination");
    // The z of 4 differs from the character's 0 to show that a teleport takes over only x and y.
    destination->transform().SetPosition({-6, 1.02f, 4});
    auto* teleport = engine::CreateObject("teleporter")->AddComponent<Trap::ActionTeleport>();
    teleport->target = destination;
    teleport->duration = 0.3f;
    Seconds(0.2f);
    // Pressed once before the teleport and not again, so the held direction has to survive the
    // time the character is inactive.
    hero.input->PressRight(true);
    runner.Step(1);
    teleport->InvokeAction();
    ASSERT_TRUE(runner.StepUntil([&] { return hero.object->activeSelf(); }, 100));
    EXPECT_EQ(hero.object->transform().position().z, 0);
    const float back = hero.object->transform().position().x;
    EXPECT_NEAR(back, -6, 1e-4f);
    runner.Step(2);
    EXPECT_NEAR(hero.body->velocity().x, 4, 0.1f);
    // Two steps at speed 4 cover 0.08 and a single one only 0.04, so passing 0.05 means the
    // character moved from the first step on.
    EXPECT_GT(hero.object->transform().position().x, back + 0.05f);
}

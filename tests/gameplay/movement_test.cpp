// The character's run and jump in real physics: stopping at once, coyote time, held and dropped jump
// requests, take-off speed, walkable normals and the step sounds.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collision.h"
#include "engine/physics/physics_material.h"
#include "play_world.h"

using namespace play_test;
using engine::Vec2;

namespace {

struct MovementTest : ::testing::Test, PlayFixture {
    // A floor from x = -20 to 0 with its top at y = 0.5, and the character standing on it.
    engine::BoxCollider* floor = Solid("floor", {-10, 0}, {20, 1});
    // The floor's top at 0.5 plus half the hero's height puts a resting centre at 1.0, so 1.02
    // starts it just clear of the floor. From x = -15 it has room to run before the edge.
    Character hero = MakeCharacter({-15, 1.02f});
    void SetUp() override { Seconds(0.3f); }
    int Jumps() const { return sounds.Started("jump"); }
};

}  // namespace

TEST_F(MovementTest, RunsAtFullSpeedAndReleasingStopsAtOnce) {
    ASSERT_TRUE(hero.ground->OnGround());
    hero.input->PressRight(true);
    Seconds(0.3f);
    EXPECT_NEAR(hero.body->velocity().x, 4, 0.1f);
    hero.input->PressRight(false);
    // Read before any frame is stepped: the release itself has to zero the speed, not a later
    // update.
    EXPECT_EQ(hero.body->velocity().x, 0);
    Seconds(0.1f);
    EXPECT_NEAR(hero.body->velocity().x, 0, 1e-3f);
}

TEST_F(MovementTest, HoldingBothDirectionsKeepsTheSpeedItHad) {
    hero.input->PressLeft(true);
    Seconds(0.2f);
    hero.input->PressRight(true);
    runner.Step(1);
    // Right minus left is 0 here, yet no direction was released, so the stop seen on release must
    // not happen.
    EXPECT_EQ(hero.move->direction(), 0);
    EXPECT_LT(hero.body->velocity().x, -3);  // only friction slows it
}

TEST_F(MovementTest, CoyoteTimeAllowsATakeOffJustAfterLeavingTheEdge) {
    struct Case {
        float afterEdge;
        int jumps;
    };
    // The two cases bracket the window: 0.19 s after the last contact still jumps, 0.25 s does
    // not.
    for (Case c : {Case{0.19f, 1}, Case{0.25f, 0}}) {
        SCOPED_TRACE(c.afterEdge);
        MovementTest::TearDown();
        hero.object->transform().SetPosition({-1, 1.02f});
        hero.body->SetVelocity({0, 0});
        // Sounds of the earlier case are still recorded, so jumps are counted as a difference from
        // here.
        const int before = Jumps();
        Seconds(0.2f);
        hero.input->PressRight(true);
        ASSERT_TRUE(runner.StepUntil([&] { return !hero.ground->OnGround(); }, 200));
        // For 0.19 the wait below ends about 0.17 s after this time, and the two steps that follow
        // add the remaining 0.02 s. The extra 1e-4 keeps float rounding from costing one more
        // frame.
        const float lastContact = hero.ground->LastTimeOnGround();
        // A request made now is latched at the next frame and taken by the fixed step after it.
        ASSERT_TRUE(runner.StepUntil([&] { return engine::Time::time() >= lastContact + c.afterEdge - 2 * kStep - 1e-4f; },
                                     100));
        hero.input->PressJump(true);
        runner.Step(2);
        hero.input->PressJump(false);
        EXPECT_EQ(Jumps() - before, c.jumps);
        hero.input->PressRight(false);
    }
}

TEST_F(MovementTest, AFallingTakeOffGetsExactlyTheComputedSpeed) {
    auto* probe = hero.object->AddComponent<VelocityProbe>();  // after Jump: sees what it wrote
    probe->body = hero.body;
    hero.object->transform().SetPosition({-1, 1.02f});
    Seconds(0.1f);
    hero.input->PressRight(true);
    ASSERT_TRUE(runner.StepUntil([&] { return hero.body->velocity().y < -0.5f; }, 200));
    // Only the steps after the request matter; the last entry is then the one in which the jump
    // was taken.
    probe->seen.clear();
    hero.input->PressJump(true);
    runner.Step(2);
    ASSERT_EQ(Jumps(), 1);
    // The launch speed that rises to height h under gravity g is sqrt(2gh), about 6.26 for h = 2.
    // The hero is already falling faster than 0.5, so adding to that speed instead of replacing it
    // would miss this value.
    const float expected = std::sqrt(2 * 9.81f * hero.jump->jumpHeight);
    EXPECT_FLOAT_EQ(probe->seen.back().y, expected);
}

TEST_F(MovementTest, ATakeOffNeverSlowsAFasterRise) {
    auto* probe = hero.object->AddComponent<VelocityProbe>();
    probe->body = hero.body;
    // The rise of 20 exceeds the computed take-off speed for any jumpHeight below about 20.4.
    hero.body->SetVelocity({0, 20});
    hero.input->PressJump(true);
    runner.Step(1);
    hero.input->PressJump(false);
    runner.Step(1);
    ASSERT_EQ(Jumps(), 1);
    // What the last step's gravity left of 20, rising at the upward gravity scale: not raised.
    EXPECT_FLOAT_EQ(probe->seen.back().y, 20 - 9.81f * hero.jump->upwardMovementMultiplier * kStep);
}

TEST_F(MovementTest, HoldingJumpJumpsAgainOnLanding) {
    auto y = [&] { return hero.object->transform().position().y; };
    hero.input->PressJump(true);
    ASSERT_TRUE(runner.StepUntil([&] { return y() > 2; }, 100));
    ASSERT_TRUE(runner.StepUntil([&] { return y() < 1.1f; }, 200));
    // Jump was never let go, so a new take-off has to follow within three frames of coming down to
    // 1.1.
    EXPECT_TRUE(runner.StepUntil([&] { return hero.body->velocity().y > 5; }, 3));
}

TEST_F(MovementTest, AJumpPressedWhileRisingIsDropped) {
    auto y = [&] { return hero.object->transform().position().y; };
    hero.input->PressJump(true);
    runner.Step(1);
    hero.input->PressJump(false);
    Seconds(0.1f);
    ASSERT_GT(hero.body->velocity().y, 0);
    // Pressed and released in the air. If this request were kept until landing, the hero would
    // leave the ground again during the half second below and the jump count would reach 2.
    hero.input->PressJump(true);
    runner.Step(1);
    hero.input->PressJump(false);
    ASSERT_TRUE(runner.StepUntil([&] { return y() < 1.1f; }, 200));
    Seconds(0.5f);
    EXPECT_LT(y(), 1.1f);
    EXPECT_EQ(Jumps(), 1);
}

TEST_F(MovementTest, StepSoundsAlternateFromTheFirstLateUpdateOnTheGround) {
    hero.input->PressRight(true);
    runner.Step(1);
    ASSERT_EQ(sounds.audio->sounds().size(), 1u);
    // Four sounds in about 1.6 s, the first of them in the first frame, put the interval between
    // steps at roughly 0.4 to 0.53 s.
    Seconds(1.6f);
    std::vector<std::string> steps;
    for (const auto& s : sounds.audio->sounds()) steps.push_back(s.clipName);
    EXPECT_EQ(steps, (std::vector<std::string>{"move02", "move01", "move02", "move01"}));
}

TEST_F(MovementTest, ANormalOfExactlyPointNineIsWalkable) {
    struct Case {
        float normalY;
        bool walkable;
    };
    // nextafter gives the largest float below 0.9, so the limit is tested as inclusive down to the
    // last bit.
    for (Case c : {Case{0.9f, true}, Case{std::nextafter(0.9f, 0.0f), false}, Case{1, true}}) {
        auto* ground = engine::CreateObject("probe")->AddComponent<Core::Ground>();
        // The x part keeps the normal at unit length: for y = 0.9 it is sqrt(0.19), about 0.436.
        const engine::ContactPoint contact{{0, 0}, {std::sqrt(1 - c.normalY * c.normalY), c.normalY}, 0};
        engine::Collision collision;
        collision.contacts = {&contact, 1};
        ground->OnCollisionEnter(collision);
        EXPECT_EQ(ground->OnGround(), c.walkable) << c.normalY;
    }
}

TEST_F(MovementTest, FrictionComesFromTheBodyTouchedAndStaticGeometryLeavesIt) {
    // The plank carries a body and so a material to report, while the floor is a bare collider.
    engine::PhysicsBody* plank = Solid("plank", {20, 0}, {4, 1})->gameObject().AddComponent<engine::PhysicsBody>();
    plank->SetBodyType(engine::BodyType::Static);
    auto ice = std::make_shared<engine::PhysicsMaterial>();
    ice->friction = 0.05f;
    plank->SetSharedMaterial(ice);
    hero.object->transform().SetPosition({20, 1.02f});
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(hero.ground->Friction(), 0.05f);
    hero.object->transform().SetPosition({-3, 1.02f});
    Seconds(0.2f);
    EXPECT_TRUE(hero.ground->OnGround());
    // Standing on the floor again, Ground still holds the very material object taken from the
    // plank.
    EXPECT_EQ(hero.ground->material, ice);
}

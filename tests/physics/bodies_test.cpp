// Body properties: mass against impulses, gravity scale, materials and which one wins, and values
// kept while a body is out of the world.
#include <gtest/gtest.h>

#include <memory>

#include "physics_fixture.h"

using namespace physics_test;

TEST(Bodies, AnImpulseChangesVelocityByImpulseOverMass) {
    HeadlessRunner runner(OneStepPerFrame());
    for (float mass : {0.5f, 1.0f, 4.0f}) {
        PhysicsBody* body = MakeBody("body", {0, 0}, {2, 0.5f});  // the mass ignores the shape's area
        body->SetGravityScale(0);
        body->SetMass(mass);
        runner.Step(1);
        body->AddImpulse({2, 0});
        EXPECT_NEAR(body->velocity().x, 2 / mass, 1e-5) << mass;
        Destroy(&body->gameObject());
    }
}

TEST(Bodies, GravityScalesPerBody) {
    HeadlessRunner runner(OneStepPerFrame());
    PhysicsWorld::Get().SetGravity({0, -10});
    PhysicsBody* normal = MakeBody("normal", {0, 0}, {1, 1});
    PhysicsBody* heavy = MakeBody("heavy", {5, 0}, {1, 1});
    heavy->SetGravityScale(3);
    runner.Step(10);
    EXPECT_NEAR(normal->velocity().y, -2, 1e-3);
    EXPECT_NEAR(heavy->velocity().y, -6, 1e-3);
}

// A box sliding over a floor at 5 units per second for half a second.
TEST(Bodies, TheCollidersMaterialWinsOverTheBodysAndTheDefaultHasFriction) {
    auto material = [](float friction, float bounciness) {
        auto m = std::make_shared<PhysicsMaterial>();
        m->friction = friction;
        m->bounciness = bounciness;
        return m;
    };
    struct Case {
        const char* name;
        AssetRef<PhysicsMaterial> bodyMaterial, colliderMaterial;
        bool keepsSpeed;
    };
    for (const Case& c : {Case{"default", nullptr, nullptr, false}, Case{"slippery body", material(0, 0), nullptr, true},
                          Case{"rough collider on slippery body", material(0, 0), material(1, 0), false}}) {
        SCOPED_TRACE(c.name);
        HeadlessRunner runner(OneStepPerFrame());
        MakeBox("floor", {0, 0}, {100, 1});  // the default material: Box2D mixes friction as sqrt(a * b)
        PhysicsBody* box = MakeBody("box", {0, 1.02f}, {1, 1});
        box->SetFixedRotation(true);
        box->SetSharedMaterial(c.bodyMaterial);
        box->GetComponent<BoxCollider>()->SetSharedMaterial(c.colliderMaterial);
        runner.Step(5);
        box->SetVelocity({5, 0});
        runner.Step(25);
        if (c.keepsSpeed) EXPECT_NEAR(box->velocity().x, 5, 1e-3);
        else EXPECT_LT(box->velocity().x, 4.9f);
    }
}

TEST(Bodies, BouncinessOfOneBouncesBack) {
    HeadlessRunner runner(OneStepPerFrame());
    MakeBox("floor", {0, 0}, {10, 1});
    PhysicsBody* ball = MakeBody("ball", {0, 3}, {0.5f, 0.5f});
    auto bouncy = std::make_shared<PhysicsMaterial>();
    bouncy->bounciness = 1;
    ball->SetSharedMaterial(bouncy);
    auto* log = ball->gameObject().AddComponent<ContactLog>();
    ASSERT_TRUE(runner.StepUntil([&] { return log->collisionEnters > 0; }, 100));
    runner.Step(1);
    EXPECT_GT(ball->velocity().y, 5);
}

TEST(Bodies, VelocityIsKeptWhileOutOfTheWorldAndForcesNeedIt) {
    HeadlessRunner runner(OneStepPerFrame());
    PhysicsBody* body = MakeBody("body", {0, 0}, {1, 1});
    body->SetGravityScale(0);
    body->SetVelocity({3, 0});
    runner.Step(1);
    body->gameObject().SetActive(false);
    EXPECT_EQ(body->velocity(), (Vec2{3, 0}));
    body->AddImpulse({100, 0});  // lost: there is no body to push
    body->SetGravityScale(2);
    body->gameObject().SetActive(true);
    EXPECT_EQ(body->velocity(), (Vec2{3, 0}));
    runner.Step(1);
    EXPECT_LT(body->velocity().y, -0.3f);  // the scale set while out applies
}

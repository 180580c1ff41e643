// Contact callbacks: a box landing and resting, triggers with one and two visitors, child colliders,
// and what a callback that throws does.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "physics_fixture.h"

using namespace physics_test;

TEST(Contacts, FallingBoxBeginsOnceWithUpwardNormalStaysEveryStepAndEndsOnceWhenLifted) {
    HeadlessRunner runner(OneStepPerFrame());
    BoxCollider* floor = MakeBox("floor", {0, 0}, {10, 1});
    auto* floorLog = floor->gameObject().AddComponent<ContactLog>();
    PhysicsBody* box = MakeBody("box", {0, 3}, {1, 1});
    auto* boxLog = box->gameObject().AddComponent<ContactLog>();

    ASSERT_TRUE(runner.StepUntil([&] { return boxLog->collisionEnters > 0; }, 100));
    ASSERT_EQ(boxLog->lastContacts.size(), 2u);
    for (const ContactPoint& p : boxLog->lastContacts) {
        EXPECT_NEAR(p.normal.x, 0, 1e-5);
        EXPECT_NEAR(p.normal.y, 1, 1e-5);  // from the floor toward the box
    }
    ASSERT_EQ(floorLog->lastContacts.size(), 2u);
    EXPECT_NEAR(floorLog->lastContacts[0].normal.y, -1, 1e-5);
    EXPECT_EQ(boxLog->lastBody, nullptr);  // the floor has no body
    EXPECT_EQ(floorLog->lastBody, box);
    EXPECT_EQ(boxLog->lastThis, box->GetComponent<BoxCollider>());

    runner.Step(100);  // long enough for the box to fall asleep: stays go on
    EXPECT_EQ(boxLog->collisionEnters, 1);
    EXPECT_EQ(boxLog->collisionStays, 100);
    EXPECT_EQ(floorLog->collisionStays, 100);
    EXPECT_EQ(boxLog->collisionExits, 0);
    // Resting on Box2D's skins: about 1.5 cm above the floor's top.
    EXPECT_NEAR(box->transform().position().y, 1.0f, 0.03f);

    box->transform().SetPosition({0, 5});
    runner.Step(1);
    EXPECT_EQ(boxLog->collisionExits, 1);
    EXPECT_EQ(floorLog->collisionExits, 1);
    EXPECT_TRUE(boxLog->lastContacts.empty());
    runner.Step(5);
    EXPECT_EQ(boxLog->collisionExits, 1);
    EXPECT_EQ(boxLog->collisionEnters, 1);
    EXPECT_EQ(boxLog->collisionStays, 100);
}

TEST(Contacts, BodyEntersStaysInAndLeavesATrigger) {
    HeadlessRunner runner(OneStepPerFrame());
    BoxCollider* zone = MakeTrigger("zone", {0, 0}, {2, 2});
    auto* zoneLog = zone->gameObject().AddComponent<ContactLog>();
    PhysicsBody* body = MakeBody("mover", {-3, 0}, {0.5f, 0.5f});
    body->SetGravityScale(0);
    body->SetVelocity({5, 0});  // 0.1 per step: inside for about 25 steps
    auto* bodyLog = body->gameObject().AddComponent<ContactLog>();

    runner.Step(100);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"trigger enter mover", "trigger exit mover"}));
    EXPECT_EQ(bodyLog->events, (std::vector<std::string>{"trigger enter zone", "trigger exit zone"}));
    EXPECT_GT(zoneLog->triggerStays, 20);
    EXPECT_LT(zoneLog->triggerStays, 30);
    EXPECT_EQ(bodyLog->triggerStays, zoneLog->triggerStays);
    EXPECT_EQ(zoneLog->collisionEnters + bodyLog->collisionEnters, 0);
    EXPECT_NEAR(body->velocity().x, 5, 1e-4);  // a trigger does not push
}

TEST(Contacts, TwoCollidersInsideOneTriggerAreTrackedApart) {
    HeadlessRunner runner(OneStepPerFrame());
    BoxCollider* zone = MakeTrigger("zone", {0, 0}, {4, 2});
    auto* zoneLog = zone->gameObject().AddComponent<ContactLog>();
    zoneLog->logStays = true;
    PhysicsBody* a = MakeBody("a", {-1, 0}, {0.5f, 0.5f});
    PhysicsBody* b = MakeBody("b", {1, 0}, {0.5f, 0.5f});
    for (PhysicsBody* p : {a, b}) p->SetGravityScale(0);

    // The order of pairs within one step is Box2D's: compare each step's events as a set.
    auto step = [&] {
        zoneLog->events.clear();
        runner.Step(1);
        std::sort(zoneLog->events.begin(), zoneLog->events.end());
        return zoneLog->events;
    };
    using List = std::vector<std::string>;
    EXPECT_EQ(step(), (List{"trigger enter a", "trigger enter b"}));
    EXPECT_EQ(step(), (List{"trigger stay a", "trigger stay b"}));
    b->transform().SetPosition({10, 0});
    EXPECT_EQ(step(), (List{"trigger exit b", "trigger stay a"}));
    EXPECT_EQ(step(), (List{"trigger stay a"}));
}

TEST(Contacts, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    HeadlessRunner runner(OneStepPerFrame());
    MakeBox("floor", {0, 0}, {10, 1});
    SceneObject* root = CreateObject("root");
    root->transform().SetPosition({0, 2});
    auto* body = root->AddComponent<PhysicsBody>();
    auto* rootLog = root->AddComponent<ContactLog>();
    BoxCollider* feet = MakeBox("feet", {0, 1.5f}, {1, 0.5f}, root);
    auto* feetLog = feet->gameObject().AddComponent<ContactLog>();

    ASSERT_TRUE(runner.StepUntil([&] { return rootLog->collisionEnters > 0; }, 100));
    EXPECT_EQ(feetLog->collisionEnters, 1);
    EXPECT_EQ(rootLog->lastThis, feet);
    // The feet hang 0.5 below the root: the root comes to rest 0.25 + 0.5 + 0.5 above the floor's centre.
    runner.Step(60);
    EXPECT_NEAR(root->transform().position().y, 1.25f, 0.03f);
    EXPECT_NEAR(body->position().y, root->transform().position().y, 1e-5);
}

// Stays go only where something listens for them; here only the body's object does, for a
// collider on its child, against a floor that listens for nothing.
TEST(Contacts, StaysReachAListenerOnTheBodysObjectAlone) {
    HeadlessRunner runner(OneStepPerFrame());
    MakeBox("floor", {0, 0}, {10, 1});
    SceneObject* root = CreateObject("root");
    root->transform().SetPosition({0, 1.6f});
    root->AddComponent<PhysicsBody>();
    auto* rootLog = root->AddComponent<ContactLog>();
    MakeBox("feet", {0, 1.1f}, {1, 1}, root);
    ASSERT_TRUE(runner.StepUntil([&] { return rootLog->collisionEnters > 0; }, 100));
    runner.Step(10);
    EXPECT_EQ(rootLog->collisionStays, 10);
}

TEST(Contacts, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    HeadlessRunner runner(OneStepPerFrame());
    MakeBox("floor", {0, 0}, {10, 1});
    PhysicsBody* box = MakeBody("box", {0, 1.2f}, {1, 1});
    auto* thrower = box->gameObject().AddComponent<ContactLog>();
    thrower->onCollisionEnter = [](const Collision&) { throw std::runtime_error("boom"); };
    auto* after = box->gameObject().AddComponent<ContactLog>();
    ASSERT_TRUE(runner.StepUntil([&] { return after->collisionEnters > 0; }, 50));
    EXPECT_TRUE(runner.log().Contains(LogType::Exception, "boom"));
    runner.Step(2);
    EXPECT_EQ(after->collisionStays, 2);
}

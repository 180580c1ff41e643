// The world's rules: leaving and rejoining it (deactivation, destruction, also from inside a
// callback), bodies following their Transform, and shapes rebuilt when they change.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "engine/tween/tween.h"
#include "tests/support/content_setup.h"

using namespace physics_test;

namespace {

// A box resting on a floor, both logging.
struct Resting {
    BoxCollider* floor;
    ContactLog* floorLog;
    PhysicsBody* box;
    ContactLog* boxLog;
};

Resting MakeResting(HeadlessRunner& runner) {
    Resting r;
    r.floor = MakeBox("floor", {0, 0}, {10, 1});
    r.floorLog = r.floor->gameObject().AddComponent<ContactLog>();
    r.box = MakeBody("box", {0, 1.1f}, {1, 1});
    r.boxLog = r.box->gameObject().AddComponent<ContactLog>();
    runner.StepUntil([&] { return r.boxLog->collisionEnters > 0; }, 50);
    return r;
}

}  // namespace

TEST(WorldRules, DeactivatingEndsContactsAtOnceAndReactivatingBeginsThemAgain) {
    HeadlessRunner runner(OneStepPerFrame());
    Resting r = MakeResting(runner);
    ASSERT_EQ(r.boxLog->collisionEnters, 1);

    r.box->gameObject().SetActive(false);
    EXPECT_EQ(r.floorLog->collisionExits, 1);  // at the call, not at the next step
    EXPECT_EQ(r.boxLog->collisionExits, 1);
    EXPECT_FALSE(r.box->inWorld());
    const int stays = r.floorLog->collisionStays;
    runner.Step(5);
    EXPECT_EQ(r.floorLog->collisionStays, stays);

    r.box->gameObject().SetActive(true);
    runner.Step(1);
    EXPECT_EQ(r.floorLog->collisionEnters, 2);
    EXPECT_EQ(r.boxLog->collisionEnters, 2);
    EXPECT_EQ(r.floorLog->collisionExits, 1);
}

TEST(WorldRules, DeactivatingTheParentOfAStaticColliderEndsItsContacts) {
    HeadlessRunner runner(OneStepPerFrame());
    SceneObject* level = CreateObject("level");
    BoxCollider* floor = MakeBox("floor", {0, 0}, {10, 1}, level);
    PhysicsBody* box = MakeBody("box", {0, 1.1f}, {1, 1});
    auto* boxLog = box->gameObject().AddComponent<ContactLog>();
    ASSERT_TRUE(runner.StepUntil([&] { return boxLog->collisionEnters == 1; }, 50));
    level->SetActive(false);
    EXPECT_EQ(boxLog->events.back(), "exit floor");
    runner.Step(30);
    EXPECT_LT(box->position().y, 0);  // nothing holds it up any more
    EXPECT_FALSE(floor->OverlapPoint({0, 0}));
}

// Whoever destroys or deactivates whom from inside an enter callback, the survivor gets exactly one
// exit and nothing touches a freed object (the sanitizer build checks the second half).
TEST(WorldRules, RemovingABodyFromInsideACollisionCallbackIsSafe) {
    enum class Who { BoxItself, FloorDestroysBox };
    enum class How { Destroy, Deactivate };
    struct Case {
        Who who;
        How how;
    };
    for (Case c : {Case{Who::BoxItself, How::Destroy}, Case{Who::FloorDestroysBox, How::Destroy},
                   Case{Who::BoxItself, How::Deactivate}, Case{Who::FloorDestroysBox, How::Deactivate}}) {
        SCOPED_TRACE(int(c.who) * 2 + int(c.how));
        HeadlessRunner runner(OneStepPerFrame());
        BoxCollider* floor = MakeBox("floor", {0, 0}, {10, 1});
        auto* floorLog = floor->gameObject().AddComponent<ContactLog>();
        PhysicsBody* box = MakeBody("box", {0, 1.5f}, {1, 1});
        auto* boxLog = box->gameObject().AddComponent<ContactLog>();
        SceneObject* victim = &box->gameObject();
        auto remove = [victim, c](const Collision&) {
            if (c.how == How::Destroy) Destroy(victim);
            else victim->SetActive(false);
        };
        (c.who == Who::BoxItself ? boxLog : floorLog)->onCollisionEnter = remove;
        Ref<SceneObject> victimRef = victim;

        ASSERT_TRUE(runner.StepUntil([&] { return floorLog->collisionEnters > 0; }, 50));
        runner.Step(3);
        EXPECT_EQ(floorLog->collisionEnters, 1);
        EXPECT_EQ(floorLog->collisionExits, 1);
        EXPECT_EQ(floorLog->collisionStays, 0);
        EXPECT_EQ(bool(victimRef), c.how == How::Deactivate);
    }
}

TEST(WorldRules, DestroyingTheOtherInsideATriggerCallbackEndsItOnceForTheSurvivor) {
    HeadlessRunner runner(OneStepPerFrame());
    BoxCollider* zone = MakeTrigger("zone", {0, 0}, {2, 2});
    auto* zoneLog = zone->gameObject().AddComponent<ContactLog>();
    zoneLog->onTriggerEnter = [](Collider& other) { Destroy(&other.gameObject()); };
    PhysicsBody* a = MakeBody("a", {0, 0}, {0.5f, 0.5f});
    PhysicsBody* b = MakeBody("b", {0.5f, 0}, {0.5f, 0.5f});
    for (PhysicsBody* p : {a, b}) p->SetGravityScale(0);
    runner.Step(3);
    EXPECT_EQ(zoneLog->triggerEnters, 2);
    EXPECT_EQ(zoneLog->triggerExits, 2);
    EXPECT_EQ(zoneLog->triggerStays, 0);
}

TEST(WorldRules, KinematicPieceMovedByItsTransformPushesADynamicBody) {
    HeadlessRunner runner(OneStepPerFrame());
    MakeBox("floor", {0, 0}, {40, 1});
    PhysicsBody* box = MakeBody("box", {0, 1.02f}, {1, 1});
    PhysicsBody* wall = MakeBody("wall", {-3, 1.5f}, {1, 2}, BodyType::Kinematic);
    runner.Step(10);
    const float start = box->position().x;

    // The wall moves 0.05 per step towards and past the box, as a trap moves its piece.
    class Mover : public Component {
    public:
        void FixedUpdate() override { transform().SetPosition(transform().position() + Vec3{0.05f, 0, 0}); }
    };
    wall->gameObject().AddComponent<Mover>();
    runner.Step(100);
    const float wallX = wall->transform().position().x;
    EXPECT_NEAR(wallX, -3 + 0.05f * 100, 1e-3);
    EXPECT_NEAR(wall->position().x, wallX, 1e-6);    // the body lands exactly on its Transform
    EXPECT_EQ(wall->velocity(), (Vec2{0, 0}));       // and keeps its own velocity
    EXPECT_GT(box->position().x, start + 2);
    EXPECT_GT(box->position().x - wallX, 0.95f);     // pushed, not passed through
}

TEST(WorldRules, StaticCollidersAndBodiesFollowTheirTransform) {
    HeadlessRunner runner(OneStepPerFrame());
    BoxCollider* loose = MakeBox("loose", {0, 0}, {1, 1});
    PhysicsBody* placed = MakeBody("placed", {5, 0}, {1, 1}, BodyType::Static);
    SceneObject* holder = CreateObject("holder");
    holder->transform().SetPosition({10, 0});
    BoxCollider* held = MakeBox("held", {10, 0}, {1, 1}, holder);
    runner.Step(1);
    loose->transform().SetPosition({0, 10});
    placed->transform().SetPosition({5, 10});
    holder->transform().SetPosition({10, 10});  // the collider moves with its parent
    runner.Step(1);
    for (Collider* c : {static_cast<Collider*>(loose), static_cast<Collider*>(placed->GetComponent<BoxCollider>()),
                        static_cast<Collider*>(held)}) {
        const float x = c->transform().position().x;
        EXPECT_TRUE(c->OverlapPoint({x, 10}));
        EXPECT_FALSE(c->OverlapPoint({x, 0}));
    }
}

TEST(WorldRules, MovingADynamicBodysTransformTeleportsItKeepingItsVelocity) {
    HeadlessRunner runner(OneStepPerFrame());
    PhysicsBody* body = MakeBody("body", {0, 0}, {1, 1});
    body->SetGravityScale(0);
    body->SetVelocity({1, 0});
    runner.Step(1);
    body->transform().SetPosition({20, 5});
    runner.Step(1);
    EXPECT_NEAR(body->position().x, 20.02f, 1e-4);
    EXPECT_NEAR(body->position().y, 5, 1e-4);
    EXPECT_NEAR(body->velocity().x, 1, 1e-5);
}

// A box at rest beside a trigger; growing the trigger (by scale or by size) reaches it, shrinking it
// back lets go. The box has fallen asleep by then, which must not hide the change.
TEST(WorldRules, ScalingOrResizingAColliderChangesItsContacts) {
    enum class Change { Scale, Size };
    for (Change change : {Change::Scale, Change::Size}) {
        SCOPED_TRACE(int(change));
        HeadlessRunner runner(OneStepPerFrame());
        BoxCollider* zone = MakeTrigger("zone", {0, 0}, {1, 1});
        auto* zoneLog = zone->gameObject().AddComponent<ContactLog>();
        PhysicsBody* box = MakeBody("box", {2, 0}, {1, 1});
        box->SetGravityScale(0);
        runner.Step(60);
        ASSERT_EQ(zoneLog->triggerEnters, 0);
        auto grow = [&](float k) {
            if (change == Change::Scale) zone->transform().SetLocalScale({k, 1, 1});
            else zone->SetSize({k, 1});
        };
        grow(4);
        runner.Step(1);
        EXPECT_EQ(zoneLog->triggerEnters, 1);
        grow(4.5f);  // still touching after the rebuild: a stay, not a new enter
        runner.Step(1);
        EXPECT_EQ(zoneLog->triggerEnters, 1);
        EXPECT_EQ(zoneLog->triggerStays, 1);
        grow(1);
        runner.Step(1);
        EXPECT_EQ(zoneLog->triggerExits, 1);
    }
}

// The shipped character standing on the shipped ground: each change to the ground made at run time
// ends the character's footing at the next step (not before), and it falls.
TEST(WorldRules, ASizeTriggerFlagOrLayerChangedAtRunTimeTakesEffectAtTheNextStep) {
    constexpr int kCharacterLayer = 8, kApartLayer = 3;
    struct Case {
        const char* name;
        void (*change)(BoxCollider& ground);
    };
    for (const Case& c : {Case{"size", [](BoxCollider& g) { g.SetSize({10, 0.2f}); }},
                          Case{"trigger", [](BoxCollider& g) { g.SetIsTrigger(true); }},
                          Case{"layer", [](BoxCollider& g) { g.gameObject().SetLayer(kApartLayer); }}}) {
        SCOPED_TRACE(c.name);
        HeadlessRunner runner(OneStepPerFrame());
        GameSetup::Prepare();
        PhysicsSettings settings;
        settings.SetCollision(kApartLayer, kCharacterLayer, false);
        PhysicsWorld::Get().SetSettings(settings);
        SceneObject* ground = testing_support::InstantiateTemplate("Prefabs/Ground");
        SceneObject* character = testing_support::InstantiateTemplate("Prefabs/Character");
        ASSERT_TRUE(ground && character);
        ASSERT_EQ(character->layer(), kCharacterLayer);
        character->transform().SetPosition({0, 1.1f});
        auto* log = character->AddComponent<ContactLog>();
        ASSERT_TRUE(runner.StepUntil([&] { return log->collisionEnters == 1; }, 50));
        runner.Step(5);
        const float y = character->transform().position().y;

        c.change(*ground->GetComponent<BoxCollider>());
        EXPECT_EQ(log->collisionExits, 0);
        runner.Step(1);
        EXPECT_EQ(log->collisionExits, 1);
        runner.Step(10);
        EXPECT_LT(character->transform().position().y, y - 0.1f);
    }
}

// Changes waiting for the step leave with a collider that leaves before it.
TEST(WorldRules, AColliderChangedAndRemovedBeforeTheStepIsForgotten) {
    HeadlessRunner runner(OneStepPerFrame());
    BoxCollider* box = MakeBox("box", {0, 0}, {1, 1});
    runner.Step(1);
    box->SetSize({2, 2});
    box->transform().SetPosition({3, 0});
    box->gameObject().SetActive(false);
    Destroy(&box->gameObject());
    runner.Step(2);
    EXPECT_EQ(PhysicsWorld::Get().OverlapPoint({3, 0}), nullptr);
}

// Tweens work through the Transform: a trigger grown or slid by one reaches the box beside it, and
// lets go when tweened back.
TEST(WorldRules, AScaleOrMoveTweenCarriesTheShapeAlong) {
    struct Case {
        const char* name;
        Tween (*to)(Transform& zone, float k);  // k = 1: out to the box; 0: back
    };
    for (const Case& c : {Case{"scale", [](Transform& t, float k) { return Tween::ScaleX(t, 1 + 3 * k, 0.2f); }},
                          Case{"move", [](Transform& t, float k) { return Tween::MoveLocalX(t, 1.5f * k, 0.2f); }}}) {
        SCOPED_TRACE(c.name);
        HeadlessRunner runner(OneStepPerFrame());
        BoxCollider* zone = MakeTrigger("zone", {0, 0}, {1, 1});
        auto* zoneLog = zone->gameObject().AddComponent<ContactLog>();
        PhysicsBody* box = MakeBody("box", {2, 0}, {1, 1});
        box->SetGravityScale(0);
        runner.Step(5);
        for (float k : {1.0f, 0.0f}) {
            Tween tween = c.to(zone->transform(), k);
            ASSERT_TRUE(runner.StepUntil([&] { return !tween; }, 20));
            runner.Step(1);
        }
        EXPECT_EQ(zoneLog->triggerEnters, 1);
        EXPECT_EQ(zoneLog->triggerExits, 1);
    }
}

TEST(WorldRules, AColliderScaledToNothingTakesNoPartUntilItGrows) {
    HeadlessRunner runner(OneStepPerFrame());
    BoxCollider* floor = MakeBox("floor", {0, 0}, {10, 1});
    floor->transform().SetLocalScale({0, 1, 1});
    PhysicsBody* box = MakeBody("box", {0, 1.1f}, {1, 1});
    runner.Step(10);
    EXPECT_LT(box->position().y, 1);
    EXPECT_EQ(PhysicsWorld::Get().OverlapPoint({0, 0}), nullptr);
    floor->transform().SetLocalScale({1, 1, 1});
    runner.Step(1);
    EXPECT_EQ(PhysicsWorld::Get().OverlapPoint({0, 0}), floor);
}

TEST(WorldRules, ABodyAddedAfterItsColliderTakesItOver) {
    HeadlessRunner runner(OneStepPerFrame());
    BoxCollider* box = MakeBox("box", {0, 5}, {1, 1});
    runner.Step(2);
    EXPECT_EQ(box->attachedBody(), nullptr);
    auto* body = box->gameObject().AddComponent<PhysicsBody>();
    runner.Step(10);
    EXPECT_EQ(box->attachedBody(), body);
    EXPECT_LT(box->transform().position().y, 5);  // it falls now
    Destroy(body);
    runner.Step(1);
    const float y = box->transform().position().y;
    runner.Step(5);
    EXPECT_EQ(box->attachedBody(), nullptr);
    EXPECT_EQ(box->transform().position().y, y);
    EXPECT_TRUE(box->OverlapPoint({0, y}));
}

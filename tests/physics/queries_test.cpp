// Ray casts and point overlaps: the nearest solid hit, whether there is one, layer masks, triggers,
// degenerate rays.
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace physics_test;

namespace {

// Along +x from the origin: a trigger at 1, a box on layer "Glass" at 3, a box on "Default" at 6.
struct Row {
    BoxCollider* trigger;
    BoxCollider* glass;
    BoxCollider* wall;
};

Row MakeRow() {
    PhysicsSettings s;
    s.layerNames[1] = "Glass";
    PhysicsWorld::Get().SetSettings(s);
    Row r;
    r.trigger = MakeBox("trigger", {1, 0}, {1, 1});
    r.trigger->SetIsTrigger(true);
    r.glass = MakeBox("glass", {3, 0}, {1, 1});
    r.glass->gameObject().SetLayer(1);
    r.wall = MakeBox("wall", {6, 0}, {1, 1});
    return r;
}

}  // namespace

// RayCastAny stops at the first collider that counts; it must count the same ones as RayCast.
TEST(Queries, RayCastReturnsTheNearestSolidHitOnTheMaskedLayersAndRayCastAnyWhetherThereIsOne) {
    HeadlessRunner runner(OneStepPerFrame());
    Row row = MakeRow();
    PhysicsWorld& world = PhysicsWorld::Get();
    const int glass = world.settings().GetMask({"Glass"});
    const int notGlass = ~glass;
    struct Case {
        int mask;
        float distance;
        Collider* expected;
        float hitX;
    };
    for (Case c : {Case{kAllLayers, 10, row.glass, 2.5f}, Case{notGlass, 10, row.wall, 5.5f},
                   Case{glass, 10, row.glass, 2.5f}, Case{notGlass, 5, nullptr, 0}, Case{0, 10, nullptr, 0},
                   Case{kAllLayers, 2, nullptr, 0}, Case{glass, 2.4f, nullptr, 0}}) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " distance " << c.distance);
        RaycastHit hit = world.RayCast({0, 0}, {2, 0}, c.distance, c.mask);  // direction need not be unit
        EXPECT_EQ(hit.collider, c.expected);
        EXPECT_EQ(world.RayCastAny({0, 0}, {2, 0}, c.distance, c.mask), c.expected != nullptr);
        if (!hit) continue;
        EXPECT_NEAR(hit.point.x, c.hitX, 1e-4);
        EXPECT_NEAR(hit.distance, c.hitX, 1e-4);
        EXPECT_NEAR(hit.normal.x, -1, 1e-5);
    }
}

TEST(Queries, RaysThatCannotHitReturnNothing) {
    HeadlessRunner runner(OneStepPerFrame());
    MakeRow();
    PhysicsWorld& world = PhysicsWorld::Get();
    struct Ray {
        const char* what;
        Vec2 origin, direction;
        float distance;
    };
    // The last two are too short to leave their origin in float, which Box2D asserts on: at the wall's
    // face, and far out (a character that fell for hours probing 0.05 below itself).
    for (Ray r : {Ray{"no distance", {0, 0}, {1, 0}, 0}, Ray{"no direction", {0, 0}, {0, 0}, 10},
                  Ray{"negative distance", {0, 0}, {1, 0}, -10}, Ray{"starts inside the wall", {6, 0}, {0, 1}, 0.2f},
                  Ray{"shorter than a float step", {5.5f, 0}, {1, 0}, 1e-9f},
                  Ray{"far from the origin", {2e6f, 2e6f}, {0, -1}, 0.05f}}) {
        SCOPED_TRACE(r.what);
        EXPECT_FALSE(world.RayCast(r.origin, r.direction, r.distance));
        EXPECT_FALSE(world.RayCastAny(r.origin, r.direction, r.distance));
    }
}

TEST(Queries, ADestroyedColliderIsNotHitEvenBeforeItGoes) {
    HeadlessRunner runner(OneStepPerFrame());
    Row row = MakeRow();
    Destroy(&row.glass->gameObject());
    EXPECT_EQ(PhysicsWorld::Get().RayCast({0, 0}, {1, 0}, 10).collider, row.wall);
    EXPECT_FALSE(PhysicsWorld::Get().RayCastAny({0, 0}, {1, 0}, 5));  // only the trigger and the glass
    EXPECT_EQ(PhysicsWorld::Get().OverlapPoint({3, 0}), nullptr);
}

TEST(Queries, OverlapPointFindsTriggersAndSolidsOnTheMaskedLayers) {
    HeadlessRunner runner(OneStepPerFrame());
    Row row = MakeRow();
    BoxCollider* under = MakeBox("under", {3, 0}, {2, 2});  // made after the glass, overlapping it
    PhysicsWorld& world = PhysicsWorld::Get();
    const int glass = world.settings().GetMask({"Glass"});
    EXPECT_EQ(world.OverlapPoint({1, 0}), row.trigger);
    EXPECT_EQ(world.OverlapPoint({3, 0}), row.glass);  // the earliest made of the two
    EXPECT_EQ(world.OverlapPoint({3, 0}, ~glass), under);
    EXPECT_EQ(world.OverlapPoint({3.9f, 0.9f}, glass), nullptr);
    EXPECT_EQ(world.OverlapPoint({10, 0}), nullptr);
}

TEST(Queries, LayersThatDoNotCollidePassThroughEachOther) {
    HeadlessRunner runner(OneStepPerFrame());
    PhysicsSettings s;
    s.layerNames[3] = "Ghost";
    s.SetCollision(0, 3, false);
    PhysicsWorld::Get().SetSettings(s);
    MakeBox("floor", {0, 0}, {10, 1});
    PhysicsBody* ghost = MakeBody("ghost", {0, 1.1f}, {1, 1});
    ghost->gameObject().SetLayer(3);
    auto* log = ghost->gameObject().AddComponent<ContactLog>();
    runner.Step(30);
    EXPECT_LT(ghost->position().y, -0.5f);
    EXPECT_EQ(log->collisionEnters, 0);
    EXPECT_FALSE(s.Collides(3, 0));
    EXPECT_TRUE(s.Collides(3, 3));
}

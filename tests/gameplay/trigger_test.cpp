// Trigger zones in real physics: one-shot and repeating zones, platform zones entered from below or
// above, the start order of delayed actions, and stay zones.
#include "gameplay/core/trigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "gameplay/core/active_deactive_action.h"
#include "gameplay/core/trigger_on_stay.h"
#include "note_action.h"
#include "play_world.h"

using namespace play_test;

using play_test::Journal;
using play_test::Note;

namespace {

struct TriggerTest : ::testing::Test, PlayFixture {
    TriggerTest() { Journal().clear(); }
    Core::Trigger* Zone(engine::Vec2 centre, engine::Vec2 size) {
        // Collider, renderer and trigger are added within one batch. Callers set `actions`,
        // `multipleTrigger` and `isPlatform` after it has closed, so the tests rely on the trigger
        // reading those later.
        engine::AwakeBatch fieldsFirst;
        engine::BoxCollider* box = Solid("zone", centre, size);
        box->SetIsTrigger(true);
        box->gameObject().AddComponent<engine::SpriteRenderer>();
        return box->gameObject().AddComponent<Core::Trigger>();
    }
    Note* Action(const std::string& text, float delay = 0) {
        auto* n = engine::CreateObject(text)->AddComponent<Note>();
        n->text = text;
        n->delay = delay;
        return n;
    }
    // A 1 × 1 dynamic box without gravity, moving at `velocity`.
    engine::PhysicsBody* Mover(engine::Vec2 centre, engine::Vec2 velocity) {
        engine::PhysicsBody* body = Solid("mover", centre, {1, 1})->gameObject().AddComponent<engine::PhysicsBody>();
        // Without gravity a mover given no velocity stays where it was put, and a moving one keeps
        // its speed, so the tests can work out its path.
        body->SetGravityScale(0);
        body->SetVelocity(velocity);
        return body;
    }
};

}  // namespace

TEST_F(TriggerTest, AOneShotZoneEnteredByTwoAtOnceFiresOnceAndHidesItself) {
    struct Case {
        bool multiple;
        std::size_t runs;
    };
    for (Case c : {Case{false, 1}, Case{true, 2}}) {
        Journal().clear();
        Core::Trigger* zone = Zone({0, 0}, {2, 2});
        zone->multipleTrigger = c.multiple;
        zone->actions = {Action("hit")};
        runner.Step(1);
        // The zone turns off its own sprite once it runs, before anything has entered.
        EXPECT_FALSE(zone->GetComponent<engine::SpriteRenderer>()->enabled());
        // Both boxes start inside the 2 × 2 zone, so they enter in the same step. The one-shot
        // zone must ignore the second entry even though it comes before the zone could be gone
        // from the physics world.
        engine::PhysicsBody* a = Mover({0, 0.3f}, {0, 0});
        engine::PhysicsBody* b = Mover({0, -0.3f}, {0, 0});
        runner.Step(3);
        EXPECT_EQ(Journal().size(), c.runs) << c.multiple;
        EXPECT_EQ(zone->hasTrigger(), !c.multiple);
        EXPECT_EQ(zone->gameObject().activeSelf(), c.multiple);
        // A zone or mover left behind would sit in the same place as those of the next case and
        // add to its count.
        engine::Destroy(&zone->gameObject());
        engine::Destroy(&a->gameObject());
        engine::Destroy(&b->gameObject());
        runner.Step(1);
    }
}

TEST_F(TriggerTest, APlatformZoneFiresFromBelowOnlyAndOtherwiseStaysArmed) {
    struct Case {
        float startY, speedY;
        bool fires;
    };
    // The zone spans y 1.5 to 2.5. From 0 the mover's top is at 0.5, from 4 its bottom is at 3.5,
    // so at speed 5 either one reaches the zone after 0.2 s, well within the 0.5 s.
    for (Case c : {Case{0, 5, true}, Case{4, -5, false}}) {
        Journal().clear();
        Core::Trigger* zone = Zone({0, 2}, {2, 1});
        zone->isPlatform = true;
        zone->actions = {Action("bump")};
        engine::PhysicsBody* body = Mover({0, c.startY}, {0, c.speedY});
        Seconds(0.5f);
        EXPECT_EQ(Journal().size(), c.fires ? 1u : 0u) << c.startY;
        EXPECT_EQ(zone->hasTrigger(), c.fires);
        EXPECT_EQ(zone->gameObject().activeSelf(), !c.fires);
        engine::Destroy(&zone->gameObject());
        engine::Destroy(&body->gameObject());
        runner.Step(1);
    }
}

TEST_F(TriggerTest, ActionsStartInTheOrderOfTheirDelaysAndRepeatsRunTwice) {
    Core::Trigger* zone = Zone({0, 0}, {2, 2});
    Note* slow = Action("slow", 0.3f);
    // The list is out of delay order on purpose, holds a null entry that must be skipped, and
    // names `slow` twice, which must run it twice.
    zone->actions = {slow, Action("fast", 0.1f), nullptr, Action("middle", 0.2f), slow};
    Mover({0, 0}, {0, 0});
    // Longer than the largest delay of 0.3 s, so all the actions have run when the journal is
    // read.
    Seconds(0.5f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"fast", "middle", "slow", "slow"}));
}

TEST_F(TriggerTest, AStayZoneShowsItsTargetUntilTheFirstColliderLeaves) {
    engine::SceneObject* shown = engine::CreateObject("shown");
    shown->SetActive(false);
    engine::BoxCollider* box = Solid("stay zone", {0, 0}, {4, 2});
    box->SetIsTrigger(true);
    auto* show = box->gameObject().AddComponent<Core::ActiveDeActiveAction>();
    show->target = shown;
    box->gameObject().AddComponent<Core::TriggerOnStay>()->actions = {show};
    engine::PhysicsBody* leaving = Mover({-1, 0}, {0, 0});
    Mover({1, 0}, {0, 0});
    runner.Step(2);
    EXPECT_TRUE(shown->activeSelf());
    // The mover's right side has to go from -0.5 to the zone's edge at -2, which takes 0.075 s at
    // this speed. The other mover stays inside, so the target must hide on the first exit, not the
    // last, and stay hidden.
    leaving->SetVelocity({-20, 0});
    Seconds(0.3f);
    EXPECT_FALSE(shown->activeSelf());
}

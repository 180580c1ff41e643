// The shipped trap templates as the player meets them: what is drawn before and after a trap fires,
// and that a fired trap's visible piece is still there and does its job. Trigger zones deactivate
// themselves when spent, so a template must keep its visible pieces off the zone's object.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/animation/animation_player.h"
#include "engine/particles/particle_effect.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_sprites.h"
#include "gameplay/core/trigger.h"
#include "gameplay/trap/action_die.h"
#include "template_world.h"

using template_test::kStandY;

namespace {

// The walk starts at the object itself, so `root` counts as under itself; a template that draws on
// its own root needs this. A null object skips the loop and gives false.
bool IsUnder(const engine::SceneObject* o, const engine::SceneObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// Adds to the shared template world a way to ask what is drawn at this moment, limited to one
// template, so that the floor and the character standing in the same world do not disturb the
// comparison.
class TrapTemplates : public template_test::TemplateWorld {
protected:
    // Names of the objects under `root` whose sprites the renderer would draw now; each must have art.
    static std::set<std::string> Drawn(const engine::SceneObject& root) {
        // Collected afresh on each call, so the answer belongs to the frame the test has just
        // stepped to and nothing is carried over from an earlier call.
        engine::WorldSprites sprites;
        sprites.Collect();
        std::set<std::string> names;
        for (const engine::SceneObject* o : SpriteObjects(sprites)) {
            if (!IsUnder(o, root)) continue;
            // The result is a set: two drawn objects with the same name under one root leave a
            // single entry.
            names.insert(o->name());
            // An expectation rather than an assertion: a piece without art fails the calling test,
            // yet its name stays in the set and the remaining pieces are still looked at.
            EXPECT_TRUE(o->GetComponent<engine::SpriteRenderer>()->sprite) << o->name() << " is a flat block";
        }
        return names;
    }
    static std::vector<const engine::SceneObject*> SpriteObjects(const engine::WorldSprites& sprites) {
        std::vector<const engine::SceneObject*> out;
        for (const engine::SpriteRenderer* r : sprites.list()) out.push_back(&r->gameObject());
        return out;
    }
};

using Names = std::set<std::string>;

}  // namespace

// Places each template file in turn and looks at the objects that carry its triggers. A zone may
// have neither children nor a sprite renderer, since both would vanish with it once it is spent.
TEST_F(TrapTemplates, EveryTriggerZoneIsAnObjectOfItsOwn) {
    // A spent zone deactivates its object and everything under it: nothing else may live there.
    for (const auto& file : std::filesystem::directory_iterator(GREMBLE_CONTENT_DIR "/resources/Prefabs")) {
        if (!file.is_regular_file()) continue;  // folders of templates for one purpose (Prefabs/Level/)
        const std::string path = "Prefabs/" + file.path().stem().string();
        SCOPED_TRACE(path);
        engine::SceneObject* root = Place(path, {0, 20});
        // Ends the whole test at the first template that cannot be placed; the trace names it.
        ASSERT_NE(root, nullptr);
        std::vector<Core::Trigger*> triggers;
        root->GetComponentsInChildren(triggers, true);
        for (const Core::Trigger* trigger : triggers) {
            const engine::SceneObject& zone = trigger->gameObject();
            EXPECT_EQ(zone.childCount(), 0u) << zone.name();
            EXPECT_EQ(zone.GetComponent<engine::SpriteRenderer>(), nullptr) << zone.name() << " draws on the zone";
        }
        // The next template goes to the same spot, so this one is removed and a frame is run
        // first.
        engine::Destroy(root);
        runner.Step(1);
    }
}

TEST_F(TrapTemplates, EveryTrapShowsItsPiecesWithArtBeforeItFires) {
    struct Case {
        const char* path;
        Names drawn;
    };
    // Each entry gives the exact set of names to be drawn. A piece too many fails as well as a
    // missing one, and an empty set means that nothing at all may be in sight.
    const Case cases[] = {
        {"Prefabs/SpikeTrigger", {"Spikes"}},
        {"Prefabs/TeleporterPair", {"Entrance", "Exit"}},
        {"Prefabs/Goal", {"Coffin"}},
        {"Prefabs/FallingBlock", {"Block"}},
        {"Prefabs/MovingPiece", {"MovingPiece"}},
        {"Prefabs/RotatingPiece", {"Piece"}},
        {"Prefabs/Wall", {"Wall"}},
        {"Prefabs/HiddenPlatform", {}},  // hidden until it fires
        {"Prefabs/ReverseZone", {}},     // an invisible zone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::SceneObject* root = Place(c.path, {0, 20});  // far above the floor: nothing fires
        ASSERT_NE(root, nullptr);
        runner.Step(2);
        EXPECT_EQ(Drawn(*root), c.drawn);
        engine::Destroy(root);
        runner.Step(1);
    }
}

TEST_F(TrapTemplates, ASpikeKillsAndStaysInSight) {
    // The spike stands at x 0 and the character starts at -3 with right held, so it walks into the
    // spike without further input. 120 frames give it 2 s to get there.
    engine::SceneObject* spike = Place("Prefabs/SpikeTrigger", {0, 0.75f});
    PlaceCharacter(-3)->PressRight(true);
    ASSERT_TRUE(runner.StepUntil([this] { return Died(); }, 120));
    // A piece that is switched off in the frames just after the hit would slip past a check made
    // in the frame of the death.
    runner.Step(5);
    EXPECT_EQ(Drawn(*spike), Names{"Spikes"});
}

TEST_F(TrapTemplates, TheHiddenPlatformShowsASolidPieceWhenJumpedUnder) {
    engine::SceneObject* platform = Place("Prefabs/HiddenPlatform", {0, 2.5f});
    PlaceCharacter(0);
    // Standing under the platform must not fire it; only the jump further down may.
    runner.Step(5);
    EXPECT_EQ(Drawn(*platform), Names{});
    engine::SceneObject* piece = platform->Find("Piece");
    ASSERT_NE(piece, nullptr);
    // Jump is held for two frames and then released, as a short tap.
    input->PressJump(true);
    runner.Step(2);
    input->PressJump(false);
    ASSERT_TRUE(runner.StepUntil([piece] { return piece->activeInHierarchy(); }, 60)) << "the piece never appears";
    runner.Step(60);  // the bump is over
    EXPECT_EQ(Drawn(*platform), Names{"Piece"});
    // Compared exactly: the bump has to end on the resting place, which is 0.5 above the
    // template's own height of 2.5.
    EXPECT_EQ(piece->transform().position().xy(), (engine::Vec2{0, 3}));
    // Being drawn is not enough. The query at the resting place must find a collider that belongs
    // to the piece, so that the player can stand on it.
    engine::Collider* solid = engine::PhysicsWorld::Get().OverlapPoint({0, 3});
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(&solid->gameObject(), piece);
    EXPECT_FALSE(Died());
}

TEST_F(TrapTemplates, TheGoalPlaysItsEndOnAPieceInSightAndWins) {
    engine::SceneObject* goal = Place("Prefabs/Goal", {1, 1.5f});
    PlaceCharacter(-2)->PressRight(true);
    // The goal takes the character away, so its object going inactive marks the moment of arrival.
    ASSERT_TRUE(runner.StepUntil([this] { return !input->gameObject().activeSelf(); }, 120)) << "never reached";
    runner.Step(1);
    engine::SceneObject* coffin = goal->Find("Coffin");
    ASSERT_NE(coffin, nullptr);
    EXPECT_EQ(Drawn(*goal), Names{"Coffin"});
    auto* animation = coffin->GetComponent<engine::AnimationPlayer>();
    // The end animation must run on the coffin, which is drawn, and show its own picture: both the
    // state and the current sprite are checked, as a state could play without changing what is
    // seen.
    EXPECT_EQ(animation->currentState(), "Coffin_End");
    EXPECT_TRUE(animation->isPlaying());
    const auto& sprite = coffin->GetComponent<engine::SpriteRenderer>()->sprite;
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "goal_reached");
    // The attempt has to stop running within 100 frames, and the next line rules out that a death
    // stopped it.
    EXPECT_TRUE(runner.StepUntil([this] { return !controller->isRunning; }, 100));
    EXPECT_FALSE(Died());
}

TEST_F(TrapTemplates, TheTeleporterFliesItsEffectBetweenTwoPortalsInSight) {
    engine::SceneObject* teleporter = Place("Prefabs/TeleporterPair", {-1, 1.5f});
    PlaceCharacter(-3)->PressRight(true);
    engine::SceneObject& character = input->gameObject();
    ASSERT_TRUE(runner.StepUntil([&] { return !character.activeSelf(); }, 120)) << "never entered";
    auto* effect = teleporter->Find("TeleportEffect")->GetComponent<engine::ParticleEffect>();
    // 30 frames are half of the 1 s flight, so the character is still away while the effect is
    // between the portals.
    runner.Step(30);
    EXPECT_EQ(Drawn(*teleporter), (Names{"Entrance", "Exit"}));
    EXPECT_TRUE(effect->isActiveAndEnabled());
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_GT(effect->transform().position().x, -1.0f) << "on its way to the exit";
    ASSERT_TRUE(runner.StepUntil([&] { return character.activeSelf(); }, 60));
    EXPECT_FALSE(effect->isPlaying());
    // The effect must end on the exit at x 5, 6 to the right of the entrance at -1. The character
    // gets a wider margin below, which leaves room for a first step with right held.
    EXPECT_NEAR(effect->transform().position().x, 5, 1e-4);
    const float arrival = character.transform().position().x;
    EXPECT_NEAR(arrival, 5, 0.1f);
    runner.Step(10);
    EXPECT_GT(character.transform().position().x, arrival) << "right is still held";
}

TEST_F(TrapTemplates, AnAttemptEndingDuringATeleportKeepsTheCharacterAway) {
    Place("Prefabs/TeleporterPair", {-1, 1.5f});
    engine::SceneObject* lateSpike = Place("Prefabs/SpikeTrigger", {0, 30});  // out of reach: invoked below
    PlaceCharacter(-3)->PressRight(true);
    engine::SceneObject& character = input->gameObject();
    ASSERT_TRUE(runner.StepUntil([&] { return !character.activeSelf(); }, 120)) << "never entered";
    runner.Step(30);  // half-way through the 1 s teleport
    // Invoked by hand, the action ends the attempt at a chosen moment, although the character is
    // away and can touch nothing.
    lateSpike->GetComponent<Trap::ActionDie>()->InvokeAction();
    runner.Step(1);
    ASSERT_TRUE(Died());
    // 30 + 1 + 60 frames have now passed, well over the 60 of a full teleport, so a return that
    // was still pending would have happened.
    runner.Step(60);
    EXPECT_FALSE(character.activeSelf()) << "a dead character came back";
    EXPECT_TRUE(input->lockInput);
    // Right was pressed and never released, so a zero here comes from the lock and not from an
    // idle player.
    EXPECT_EQ(input->RetrieveMoveInput(), 0);
}

TEST_F(TrapTemplates, TheMovingTrapsStayInSightAndMoveOnceTheirZoneIsSpent) {
    struct Case {
        const char* path;
        engine::Vec2 at;
        engine::Vec2 zone;  // where the zone is put, local, so that the walking character enters it
        const char* piece;
        float characterX;
        std::function<bool(const engine::SceneObject&)> moved;
    };
    // The zone's place adds to the trap's: the falling block's is at (1 - 1.5, 0.5 + 1) = (-0.5,
    // 1.5), in the way of a character walking right from -2. `moved` tests the place or angle
    // where the piece must end.
    const Case cases[] = {
        {"Prefabs/FallingBlock", {1, 0.5f}, {-1.5f, 1}, "Block", -2,
         [](const engine::SceneObject& p) { return p.transform().position().y == 1.0f; }},
        {"Prefabs/MovingPiece", {1, 2}, {-2, -1}, "MovingPiece", -3,
         [](const engine::SceneObject& p) { return p.transform().position().x == -3.0f; }},
        {"Prefabs/RotatingPiece", {1, 3}, {0, -1.5f}, "Piece", -2,
         [](const engine::SceneObject& p) { return std::abs(p.transform().rotationZ() - 90) < 1e-3f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::SceneObject* trap = Place(c.path, c.at);
        engine::SceneObject* zone = trap->Find("Zone");
        zone->transform().SetLocalPosition({c.zone.x, c.zone.y, 0});
        runner.Step(1);  // the trap stands in the world before the character arrives
        PlaceCharacter(c.characterX)->PressRight(true);
        ASSERT_TRUE(runner.StepUntil([zone] { return !zone->activeSelf(); }, 120)) << "never fired";
        runner.Step(120);  // a turn waits a frame time after each step: it takes longer than 90 / speed
        EXPECT_EQ(Drawn(*trap), Names{c.piece});
        // The moving piece may be the template's root itself, which is then taken directly;
        // otherwise it is looked up by name below the root.
        const engine::SceneObject* piece = c.piece == trap->name() ? trap : trap->Find(c.piece);
        EXPECT_TRUE(c.moved(*piece));
        engine::Destroy(trap);
        // The next round places a character of its own, so this one goes together with its trap.
        engine::Destroy(&input->gameObject());
        runner.Step(1);
    }
}

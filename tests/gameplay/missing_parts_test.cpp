// Content that leaves out a part: a character missing a collaborator logs the named error once and
// the game goes on; a field whose absence only skips a side effect is warned about once.
#include <gtest/gtest.h>

#include <functional>

#include "engine/particles/particle_effect.h"
#include "engine/ui/image.h"
#include "gameplay/core/action_button.h"
#include "gameplay/core/active_deactive_action.h"
#include "gameplay/core/character_animator.h"
#include "gameplay/core/trigger_on_stay.h"
#include "gameplay/trap/action_goal.h"
#include "gameplay/trap/action_teleport.h"
#include "gameplay/trap/falling_object.h"
#include "play_world.h"

using namespace play_test;

namespace {

// Builds objects that lack a component or a field, lets the game run, and counts the matching
// lines in the captured log. The play fixture supplies the runner and the physics step, while
// `log` collects the messages that Count searches. The expected count is exactly one although many
// frames pass, so both silence and a message repeated on later frames fail. Where objects are
// tried in a loop, the log is cleared after each case to keep the counts apart.
struct MissingParts : ::testing::Test, PlayFixture {
    int Count(engine::LogType type, std::string_view text) const {
        int n = 0;
        // The comparison adds 0 or 1, so a message counts once however often it contains the text.
        for (const std::string& m : log.Messages(type)) n += m.find(text) != std::string::npos;
        return n;
    }
    engine::LogCapture log;
};

}  // namespace

TEST_F(MissingParts, ACharacterWithoutAPartLogsItAndTheGameGoesOn) {
    Solid("floor", {0, 0}, {20, 1});
    struct Case {
        const char* part;
        std::function<void(engine::SceneObject&)> build;  // the character without `part`
    };
    // One small builder per part, so that a case leaves a part out simply by not calling its
    // builder.
    const auto body = [](engine::SceneObject& o) { o.AddComponent<engine::PhysicsBody>(); };
    const auto box = [](engine::SceneObject& o) { o.AddComponent<engine::BoxCollider>(); };
    const auto input = [](engine::SceneObject& o) { o.AddComponent<Core::InputController>(); };
    const auto ground = [](engine::SceneObject& o) { o.AddComponent<Core::Ground>(); };
    const auto moveAndJump = [](engine::SceneObject& o) {
        o.AddComponent<Core::Move>();
        o.AddComponent<Core::Jump>();
    };
    const Case cases[] = {
        {"Core.InputController", [&](engine::SceneObject& o) { body(o), box(o), moveAndJump(o), ground(o); }},
        {"Core.Ground", [&](engine::SceneObject& o) { body(o), box(o), input(o), moveAndJump(o); }},
        {"PhysicsBody", [&](engine::SceneObject& o) { box(o), input(o), moveAndJump(o), ground(o); }},
    };
    // The step is added before use, giving x = -2, 2 and 6. Earlier characters are not destroyed,
    // so each case needs its own place on the floor, which reaches from -10 to 10.
    float x = -6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        engine::SceneObject* o = engine::CreateObject("character");
        o->transform().SetPosition({x += 4, 1.02f});
        {
            engine::AwakeBatch fieldsFirst;
            c.build(*o);
        }
        // The first case has no InputController, so the lookup yields null and the presses are
        // skipped; the other two ask for a run and a jump without the part they need.
        if (auto* in = o->GetComponent<Core::InputController>()) in->PressRight(true), in->PressJump(true);
        runner.Step(60);
        const std::string missing = std::string("is missing ") + c.part;
        // Move and Jump each have to report the gap themselves, and only once in 60 frames.
        EXPECT_EQ(Count(engine::LogType::Exception, "Core.Move on 'character' " + missing), 1);
        EXPECT_EQ(Count(engine::LogType::Exception, "Core.Jump on 'character' " + missing), 1);
        log.Clear();
    }
}

TEST_F(MissingParts, ACharacterWithoutItsAnimatorSaysSoAndStillRuns) {
    Solid("floor", {0, 0}, {20, 1});
    Character c = MakeCharacter({0, 1.02f});
    c.object->AddComponent<Core::CharacterAnimator>();
    c.input->PressRight(true);
    Seconds(0.5f);
    // Half a second at the run speed of about 4 would cover 2 units, so passing 1.5 shows a real
    // run with little lost to starting up.
    EXPECT_GT(c.object->transform().position().x, 1.5f);
    for (const char* type : {"Core.Move", "Core.Jump", "Core.CharacterAnimator"})
        EXPECT_EQ(Count(engine::LogType::Exception, std::string(type) + " on 'character' is missing animator"), 1)
            << type;
}

TEST_F(MissingParts, AnUnsetFieldThatOnlySkipsAnEffectIsWarnedAboutOnce) {
    struct Case {
        const char* warning;
        std::function<void(engine::SceneObject&)> add;
    };
    // Pieces that act on request are invoked as soon as they are added. TriggerOnStay and
    // FallingObject are only added, so their warnings have to come without a call from the test.
    const Case cases[] = {
        {"Trap.ActionTeleport on 'piece': the field vfx_teleport is not set",
         [](engine::SceneObject& o) { o.AddComponent<Trap::ActionTeleport>()->InvokeAction(); }},
        {"Trap.ActionGoal on 'piece': the field animator is not set",
         [](engine::SceneObject& o) { o.AddComponent<Trap::ActionGoal>()->InvokeAction(); }},
        {"Core.ActiveDeActiveAction on 'piece': the field target is not set",
         [](engine::SceneObject& o) { o.AddComponent<Core::ActiveDeActiveAction>()->InvokeEnter(); }},
        {"Core.TriggerOnStay on 'piece': the field actions[0], actions[2] is not set",
         [](engine::SceneObject& o) {
             auto* stay = o.AddComponent<Core::TriggerOnStay>();
             // Slots 0 and 2 are empty and slot 1 is filled: one warning has to name both empty
             // slots and leave out the good one.
             stay->actions = {{}, o.AddComponent<Core::ActiveDeActiveAction>(), {}};
         }},
        {"ActionButton on 'piece': the field target is not set",
         [](engine::SceneObject& o) { o.AddComponent<ActionButton>()->On(); }},
        {"Trap.FallingObject on 'piece' has no BoxCollider",
         [](engine::SceneObject& o) { o.AddComponent<Trap::FallingObject>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        engine::SceneObject* o = engine::CreateObject("piece");
        {
            engine::AwakeBatch fieldsFirst;
            c.add(*o);
        }
        runner.Step(30);
        EXPECT_EQ(Count(engine::LogType::Warning, c.warning), 1);
        // The piece is destroyed and a frame run before the log is cleared, so whatever its
        // removal logs is dropped too and the next 'piece' starts with an empty log.
        engine::Destroy(o);
        runner.Step(1);
        log.Clear();
    }
}

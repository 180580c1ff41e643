// The traps that act on the character's controls and on the end of the attempt: teleport, reverse
// input, goal and death, and their runs when the level goes away during a wait.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/headless/headless_runner.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/vibration/recording_vibration.h"
#include "flow/data.h"
#include "flow/game_controller.h"
#include "framework/core/settings/game_utils_settings.h"
#include "gameplay/camera/camera_shake.h"
#include "gameplay/core/level.h"
#include "gameplay/trap/action_die.h"
#include "gameplay/trap/action_goal.h"
#include "gameplay/trap/action_reverse_input.h"
#include "gameplay/trap/action_teleport.h"
#include "tests/support/prefs_fixture.h"
#include "tests/support/sound_setup.h"

using GameEngine::Data;
using engine::Vec3;

namespace {

// Plays one level through a real controller, with a character, a shaking camera, and recorded
// sounds and vibration. Tests create trap actions inside the level, invoke them, step the runner,
// and read the result from the character's input, the saved progress or the recorders. Actions and
// character are children of the level, so destroying it takes them away in the middle of a wait,
// while the controller stands outside and survives.
class ControlFixture : public testing_support::PrefsFixture {
protected:
    // Level 2 and a count of 3 are the baselines the tests compare with: a reported win shows as
    // level 3, a reported death as a count of 2. CurrentLevel is static and is set again for each
    // test to match the saved level.
    void SetUp() override {
        PrefsFixture::SetUp();
        GameEngine::GameUtils::SetCanVibration(true);
        Data::SetLevel(2);
        Data::SetNumberOfDeath(3);
        GameController::CurrentLevel = 2;
        // The level the traps stand in, played by the controller.
        Level* live = level->AddComponent<Level>();
        live->input = input;
        controller->UseLevel(*live);
        camera->AddComponent<engine::Camera>();
        shake = camera->AddComponent<CameraShake>();
    }

    template <class A>
    A* Action() {
        engine::AwakeBatch fieldsFirst;
        return engine::CreateObject("action", level)->AddComponent<A>();
    }
    // Adding 0.5 before the cast rounds to the nearest frame; a float product just under 84 for
    // 1.4 s would otherwise be cut to 83.
    void Seconds(float s) { runner.Step(int(s * 60 + 0.5f)); }

    // Members initialise in declaration order: the runner comes before the objects created below,
    // and the level before the character that is parented to it.
    engine::HeadlessRunner runner;  // 60 frames per second
    testing_support::SoundSetup sounds;
    engine::ScopedRecordingVibration vibration;
    engine::SceneObject* camera = engine::CreateObject("Main Camera");
    CameraShake* shake = nullptr;
    GameController* controller = engine::CreateObject("GameController")->AddComponent<GameController>();
    engine::SceneObject* level = engine::CreateObject("Level");
    Core::InputController* input =
        engine::CreateObject("character", level)->AddComponent<Core::InputController>();
};

}  // namespace

TEST_F(ControlFixture, TwoReverseTrapsCancelEachOtherEachWithAPulseAndAShake) {
    auto* first = Action<Trap::ActionReverseInput>();
    auto* second = Action<Trap::ActionReverseInput>();
    input->PressRight(true);
    first->InvokeAction();
    runner.Step(1);
    EXPECT_EQ(input->RetrieveMoveInput(), -1);
    // One frame into a 0.25 s shake about 0.233 s is left. By the second check, seven frames
    // later, the first shake alone would be down to about 0.117 s, so passing 0.2 again proves the
    // restart.
    EXPECT_GT(shake->shakeDuration, 0.2f);
    runner.Step(6);
    second->InvokeAction();
    runner.Step(1);
    EXPECT_EQ(input->RetrieveMoveInput(), 1);
    EXPECT_GT(shake->shakeDuration, 0.2f);  // restarted at 0.25 s, not what was left
    EXPECT_EQ(vibration->Count(engine::RecordingVibration::Call::ShortPop), 2);
}

TEST_F(ControlFixture, ATeleportLocksHidesAndBringsTheCharacterBackAtZeroDepth) {
    engine::SceneObject* destination = engine::CreateObject("destination", level);
    // The depth of 5 is there to be dropped: character and effect must both arrive at z = 0.
    destination->transform().SetPosition({6, 2, 5});
    auto* vfx = engine::CreateObject("vfx", level)->AddComponent<engine::ParticleEffect>();
    auto* teleport = Action<Trap::ActionTeleport>();
    teleport->target = destination;
    teleport->vfx_teleport = vfx;
    teleport->duration = 0.5f;
    input->PressRight(true);
    teleport->InvokeAction();
    runner.Step(1);
    EXPECT_TRUE(input->lockInput);
    EXPECT_FALSE(input->gameObject().activeSelf());
    EXPECT_TRUE(vfx->isPlaying());
    Seconds(0.5f);
    EXPECT_FALSE(input->lockInput);
    EXPECT_TRUE(input->gameObject().activeSelf());
    EXPECT_EQ(input->gameObject().transform().position(), (Vec3{6, 2, 0}));
    EXPECT_EQ(vfx->transform().position(), (Vec3{6, 2, 0}));
    EXPECT_FALSE(vfx->isPlaying());
    // The right press made before the teleport still counts, so a held button survives the lock
    // and the time spent inactive.
    EXPECT_EQ(input->RetrieveMoveInput(), 1);
}

TEST_F(ControlFixture, ASecondTeleportDuringTheFirstFindsNoCharacter) {
    engine::SceneObject* near = engine::CreateObject("near", level);
    engine::SceneObject* far = engine::CreateObject("far", level);
    far->transform().SetPosition({20, 0, 0});
    auto* first = Action<Trap::ActionTeleport>();
    first->target = near;
    auto* second = Action<Trap::ActionTeleport>();
    second->target = far;
    first->InvokeAction();
    // Ten frames in, the first teleport still has the character hidden, so the second trap finds
    // nobody to move. Ending at x = 20 would mean that it had acted after all.
    runner.Step(10);
    second->InvokeAction();
    Seconds(1.5f);
    EXPECT_TRUE(input->gameObject().activeSelf());
    EXPECT_FALSE(input->lockInput);
    EXPECT_EQ(input->gameObject().transform().position(), (Vec3{0, 0, 0}));
}

TEST_F(ControlFixture, TheGoalReportsAWinAfterOneAndAHalfSeconds) {
    auto* goal = Action<Trap::ActionGoal>();
    goal->InvokeAction();
    runner.Step(1);
    EXPECT_TRUE(input->lockInput);
    EXPECT_FALSE(input->gameObject().activeSelf());
    EXPECT_EQ(sounds.Started("goal"), 1);
    // With the frame already stepped this makes 85 of the 90 frames in 1.5 s, so nothing is
    // reported yet; the next 12 reach 97 and pass the end.
    Seconds(1.4f);
    EXPECT_EQ(Data::Level(), 2);
    Seconds(0.2f);
    EXPECT_EQ(Data::Level(), 3);
    EXPECT_EQ(Data::NumberOfDeath(), 3);
}

TEST_F(ControlFixture, ADelayedDeathEndingDuringTheGoalsWaitWins) {
    auto* goal = Action<Trap::ActionGoal>();
    auto* die = Action<Trap::ActionDie>();
    // The death is due after 60 frames and the goal's report after 90. The death comes first and
    // lowers the count from 3 to 2, although the goal has already hidden the character, and the
    // later report leaves the level at 2.
    die->delay = 1;
    die->InvokeAction();
    goal->InvokeAction();
    Seconds(2);
    EXPECT_EQ(sounds.Started("die"), 1);
    EXPECT_EQ(Data::NumberOfDeath(), 2);
    EXPECT_EQ(Data::Level(), 2);
}

TEST_F(ControlFixture, WaitsOfADestroyedLevelNeverComeBack) {
    engine::SceneObject* destination = engine::CreateObject("destination", level);
    auto* vfx = engine::CreateObject("vfx", level)->AddComponent<engine::ParticleEffect>();
    auto* teleport = Action<Trap::ActionTeleport>();
    teleport->target = destination;
    teleport->vfx_teleport = vfx;
    auto* die = Action<Trap::ActionDie>();
    die->delay = 0.5f;
    teleport->InvokeAction();
    die->InvokeAction();
    // Six frames in, the death still has most of its 30-frame delay ahead. A run that outlived the
    // level would lower the count from 3.
    runner.Step(6);
    engine::Destroy(level);
    Seconds(1.5f);  // under the sanitizers a touched character or effect is a use after free
    EXPECT_EQ(Data::NumberOfDeath(), 3);
    EXPECT_TRUE(runner.log().Messages(engine::LogType::Exception).empty());
}

TEST_F(ControlFixture, AGoalWhoseLevelIsDestroyedDuringItsWaitNeverReports) {
    auto* goal = Action<Trap::ActionGoal>();
    goal->InvokeAction();
    runner.Step(6);
    // The controller is not part of the level and could still take a report, so an unchanged level
    // number shows that the wait ended along with its action.
    engine::Destroy(level);
    Seconds(2);
    EXPECT_EQ(Data::Level(), 2);
}

// The stored test levels and base templates: every one loads cleanly and stands its character on the
// ground, and the sound definitions fill every cue. A spike level kills a character that runs into it.
#include <gtest/gtest.h>

#include "flow/data.h"
#include "flow/game_controller.h"
#include "gameplay/core/ground.h"
#include "play_world.h"
#include "tests/support/content_setup.h"
#include "tests/support/prefs_fixture.h"

using GameEngine::Data;

namespace {

class TestLevels : public testing_support::PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        GameSetup::Prepare();  // types, and the sprites the templates name
    }
    engine::HeadlessRunner runner;
    // Set by a member initialiser, so the recording backend is in place before SetUp prepares the
    // content and before a template is made.
    engine::RecordingAudioBackend* audio =
        engine::AudioManager::Get().UseBackend(std::make_unique<engine::RecordingAudioBackend>());
};

}  // namespace

TEST_F(TestLevels, EveryLevelLoadsAndItsCharacterStandsOnTheGround) {
    for (const char* name : {"Spike", "FallingBlock", "Teleporter", "MovingPiece", "HiddenPlatform", "RotatingPiece",
                             "Reverse", "Combined"}) {
        SCOPED_TRACE(name);
        engine::SceneObject* root = testing_support::InstantiateTemplate(std::string("TestLevel/") + name);
        ASSERT_NE(root, nullptr);
        Level* level = root->GetComponent<Level>();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->Input(), nullptr);
        // Gives the character time to settle, since the ground check below needs it to have
        // landed.
        runner.Step(30);
        EXPECT_TRUE(level->Input()->GetComponent<Core::Ground>()->OnGround());
        engine::Destroy(root);
        // A frame passes after Destroy before the next level is made, to keep the old level out of
        // the new one's run.
        runner.Step(1);
    }
    // The log covers the whole loop, so an error in one of the levels fails here, outside the
    // trace that would name it.
    EXPECT_TRUE(runner.log().Messages(engine::LogType::Error).empty());
    EXPECT_TRUE(runner.log().Messages(engine::LogType::Exception).empty());
}

TEST_F(TestLevels, TheSoundDefinitionsFillEveryCue) {
    ASSERT_NE(testing_support::InstantiateTemplate("Prefabs/GameSound"), nullptr);
    // The instance is looked up only after the prefab has been made, because that copy has to
    // register itself.
    GameSound* sound = GameSound::Instance();
    ASSERT_NE(sound, nullptr);
    for (const auto* clip : {&sound->bgm, &sound->jump, &sound->move01, &sound->move02, &sound->buttonControl,
                             &sound->goal, &sound->die, &sound->button}) {
        ASSERT_TRUE(*clip);
        // A clip can be set and still hold no sound; the minimum length rules out an empty one.
        EXPECT_GT((*clip)->length(), 0.02f);
    }
    EXPECT_TRUE(sound->bgm->isMusic());
}

TEST_F(TestLevels, RunningIntoTheSpikeKills) {
    Data::SetNumberOfDeath(3);
    engine::SceneObject* root = testing_support::InstantiateTemplate("TestLevel/Spike");
    ASSERT_NE(root, nullptr);
    auto* controller = engine::CreateObject("GameController")->AddComponent<GameController>();
    // This test never assigns the controller's input, so it relies on UseLevel to take it from the
    // level; the key press below goes through it.
    controller->UseLevel(*root->GetComponent<Level>());
    runner.Step(10);
    controller->input->PressRight(true);
    // One death takes the count from 3 to 2. The limit of 600 frames makes a character that never
    // reaches the spike fail the test instead of running forever.
    EXPECT_TRUE(runner.StepUntil([] { return Data::NumberOfDeath() == 2; }, 600));
    EXPECT_TRUE(controller->input->lockInput);
}

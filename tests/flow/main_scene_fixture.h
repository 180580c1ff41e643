// "MainScene" as the player gets it, at the game's 0.02 s step: the transition overlay the boot
// places, a fresh save with the new-game defaults, and the level controller playing a test level in
// place of the numbered template (its number still counts for the label, skip and progress).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/game_setup.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "flow/data.h"
#include "flow/game_controller.h"
#include "flow/new_game_defaults.h"
#include "tests/support/prefs_fixture.h"

namespace main_scene_test {

inline engine::HeadlessRunner::Options GameStep() {
    engine::HeadlessRunner::Options o;
    o.frameDelta = 0.02f;
    return o;
}

class MainSceneFixture : public testing_support::PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        GameSetup::Prepare();
        engine::Instantiate(*engine::Resources::LoadTemplate("UI/CutoutMaskLoadingScene"));
        GameEngine::NewGame::WriteDefaults();
    }
    void TearDown() override {
        GameController::LevelTemplate.clear();
        PrefsFixture::TearDown();
    }

    // Opens "MainScene" on `level` and steps until its controller plays it.
    GameController& Play(int level, const std::string& templatePath = "TestLevel/Combined") {
        GameController::CurrentLevel = level;
        GameController::LevelTemplate = templatePath;
        runner.StartScene("MainScene");
        runner.Step();
        controller = engine::FindFirstActive<GameController>();
        EXPECT_NE(controller, nullptr);
        EXPECT_NE(controller->LevelObject(), nullptr);
        return *controller;
    }
    // Steps whole frames for `seconds` of game time.
    void Wait(float seconds) { runner.Step(int(seconds / 0.02f + 0.5f)); }
    int Logged(const std::string& message) const { return log.Count(engine::LogType::Info, message); }

    engine::LogCapture log;
    engine::HeadlessRunner runner{GameStep()};
    GameController* controller = nullptr;
};

}  // namespace main_scene_test

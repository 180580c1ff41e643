// "MainScene" as the player gets it, at the game's 0.02 s step: the transition overlay and the
// lifecycle hub (which turns Escape into the back key) the boot places, a fresh save with the
// new-game defaults, and the level controller playing a test level in place of the numbered template
// (its number still counts for the label, skip and progress). Ads and analytics, when a test asks for
// them: the boot's mediation and analytics objects, started, on the default profile where every ad
// fills.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/game_setup.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "flow/data.h"
#include "flow/game_controller.h"
#include "flow/new_game_defaults.h"
#include "framework/core/lifecycle/application_handler.h"
#include "engine/services/services.h"
#include "sdk/firebase/firebase_manager.h"
#include "sdk/mediation/banner.h"
#include "sdk/mediation/interstitials.h"
#include "sdk/mediation/mediation_manager.h"
#include "sdk/mediation/rewarded.h"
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
        engine::CreateObject("ApplicationHandler")->AddComponent<GameEngine::Core::Extension::ApplicationHandler>();
        GameEngine::NewGame::WriteDefaults();
    }
    void TearDown() override {
        GameController::LevelTemplate->clear();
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
    // The mediation object as the boot places it, started, once its interstitial and rewarded video
    // have loaded. Its pacing timer starts with it.
    QuorvaneSDK::MediationManager& StartAds() {
        engine::SceneObject* o = engine::CreateObject("MediationManager");
        o->AddComponent<QuorvaneSDK::Interstitials>();
        o->AddComponent<QuorvaneSDK::Rewarded>();
        o->AddComponent<QuorvaneSDK::Banner>();
        auto* manager = o->AddComponent<QuorvaneSDK::MediationManager>();
        manager->Init();
        Wait(1.2f);
        return *manager;
    }
    // The analytics manager as the boot places it, once it is ready to send events and its first
    // fetch has stored the remote values (which a test may then replace).
    void StartAnalytics() {
        engine::CreateObject("FirebaseManager")->AddComponent<QuorvaneSDK::FirebaseManager>();
        runner.StepUntil([] { return QuorvaneSDK::FirebaseManager::IsReady(); }, 300);
        ASSERT_TRUE(QuorvaneSDK::FirebaseManager::IsReady());
        Wait(2.0f);
    }
    // How many times the analytics event `name` was sent.
    static int Sent(const std::string& name) {
        int n = 0;
        for (const engine::ServiceLogEntry& e : engine::Services::eventLog().entries())
            n += e.sdk == engine::ServiceEventLog::kAnalytics && e.name == "LogEvent" &&
                 e.params.value("name", std::string()) == name;
        return n;
    }
    // Escape pressed and let go, as the player presses the back key.
    void PressBack() {
        engine::Input::QueueKey(engine::Key::Escape, true);
        runner.Step();
        engine::Input::QueueKey(engine::Key::Escape, false);
        runner.Step();
    }
    // Whether the object is there and switched on itself.
    static bool Active(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }
    // Steps whole frames for `seconds` of game time.
    void Wait(float seconds) { runner.Step(int(seconds / 0.02f + 0.5f)); }
    int Logged(const std::string& message) const { return log.Count(engine::LogType::Info, message); }

    engine::LogCapture log;
    engine::HeadlessRunner runner{GameStep()};
    GameController* controller = nullptr;
};

}  // namespace main_scene_test

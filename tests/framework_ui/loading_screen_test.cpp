// The loading screen of the shipped scene "LoadingScene" at the game's 0.02 s step: the frame it is
// found in, its first "0%", the shares (clamped, truncated, negative, float sums that make one), the
// removal rule, activation 0.3 s after permission, the bounded search, and an older screen still up
// (which neither takes the new share nor, when it goes, the newer screen's place).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "framework/ui/loading/loading_scene.h"
#include "framework/ui/loading/loading_scene_controller.h"
#include "ui_framework_fixture.h"

using GameEngine::Core::Loading::LoadingScene;
using GameEngine::Core::Loading::LoadingSceneController;
using ui_framework_test::EndsAfter;

namespace {

class LoadingScreen : public ui_framework_test::UiFrameworkFixture {
protected:
    void SetUp() override {
        UiFrameworkFixture::SetUp();
        engine::SceneManager::Register("Target", [](engine::Scene&) { engine::CreateObject("target thing"); });
    }
    LoadingScene* Screen() const { return LoadingSceneController::LoadingScene.get().Get(); }
    std::string Text() const { return Screen() ? Screen()->txtProgress->text : "(no screen)"; }
    std::string Active() const { return engine::SceneManager::ActiveScene().name(); }
};

}  // namespace

// The plain load of "LoadingScene" applies in the next frame, and the search finds the screen in that
// very frame, after its Start showed 0%; the initial share lands one frame later. The screen outlives
// the target scene's activation and goes at the first frame with a full bar.
TEST_F(LoadingScreen, TheScreenIsFoundShowsZeroThenTheShareAndGoesWhenFull) {
    LoadingSceneController::LoadSceneDefaultProgress("Target", 0.3f);
    EXPECT_EQ(Screen(), nullptr);
    runner.Step();
    EXPECT_EQ(Active(), "LoadingScene");
    ASSERT_NE(Screen(), nullptr) << "found in the frame the load applied";
    EXPECT_EQ(Text(), "0%");
    EXPECT_EQ(Screen()->scrollbar->size(), 0.0f);
    runner.Step();
    EXPECT_EQ(Text(), "30%");
    EXPECT_FLOAT_EQ(Screen()->scrollbar->size(), 0.3f);
    EXPECT_EQ(Active(), "Target") << "allowed at once: the target came in behind the screen";
    ASSERT_NE(engine::SceneManager::ActiveScene().Find("target thing"), nullptr);
    runner.Step(20);
    ASSERT_NE(Screen(), nullptr) << "loaded but not full: still up";

    const engine::Ref<LoadingScene> screen = Screen();
    LoadingSceneController::AddProgress(0.7f);
    EXPECT_EQ(Text(), "100%");
    runner.Step();
    EXPECT_FALSE(screen);
    EXPECT_EQ(Screen(), nullptr);
    LoadingSceneController::AddProgress(0.5f);  // no live screen: ignored
}

TEST_F(LoadingScreen, SharesAreClampedAtOneTruncatedAndMayBeNegative) {
    struct Case {
        std::vector<float> shares;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {{0.6f, 0.6f}, {"60%", "100%"}},
        {{0.999f}, {"99%"}},
        {{0.5f, -0.75f}, {"50%", "-25%"}},
        // 0.02 + 0.53 is 0.54999995 in floats (54%), and the three sum to 0.99999994: full all the same.
        {{0.02f, 0.53f, 0.45f}, {"2%", "54%", "100%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.shares));
        LoadingSceneController::LoadSceneDefaultProgress("Target", 0, false);
        runner.Step(2);
        ASSERT_NE(Screen(), nullptr);
        LoadingScene* screen = Screen();
        std::vector<std::string> texts;
        for (float share : c.shares) {
            screen->AddProgress(share);
            texts.push_back(Text());
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_FLOAT_EQ(screen->scrollbar->size(), std::max(0.0f, screen->currentProgress));
        const bool full = screen->currentProgress >= 1.0f;
        runner.Step();
        EXPECT_EQ(Screen() == nullptr, full) << "a full bar on a load at 0.9 removes the screen";
        if (!full) engine::Destroy(&screen->gameObject());
        runner.Step();
    }
}

TEST_F(LoadingScreen, AFullBarWaitsForTheLoadToReachNinetyPercent) {
    engine::SceneManager::SetAsyncLoadFrames(10);
    LoadingSceneController::LoadSceneDefaultProgress("Target", 1.0f, false);
    runner.Step(2);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Text(), "100%");
    std::vector<float> progress;
    while (Screen() && progress.size() < 20) {
        progress.push_back(Screen()->operation->progress());
        runner.Step();
    }
    ASSERT_GE(progress.size(), 9u);
    EXPECT_LT(progress.back(), 0.9f) << "up until the frame the load reached 0.9";
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(Active(), "LoadingScene") << "never allowed: the game is left in the loading scene";
}

// With activation held back, the target scene waits loaded until SetAllowSceneActivation and comes in
// at the first frame 0.3 s of game time later, whether or not the screen is still up by then.
TEST_F(LoadingScreen, ActivationComesThreeTenthsOfASecondAfterPermission) {
    LoadingSceneController::LoadSceneDefaultProgress("Target", 0.5f, false);
    runner.Step(30);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Active(), "LoadingScene");
    EXPECT_FLOAT_EQ(Screen()->operation->progress(), 0.9f);
    const std::shared_ptr<engine::AsyncOperation> op = Screen()->operation;
    const double start = Now();
    Screen()->SetAllowSceneActivation();
    Screen()->AddProgress(0.5f);  // full: the screen goes at once, the permission still comes
    EXPECT_TRUE(EndsAfter(ElapsedUntil(start, [&] { return op->allowSceneActivation; }), 0.3));
    EXPECT_EQ(Screen(), nullptr);
    runner.Step();
    EXPECT_EQ(Active(), "Target");
    EXPECT_TRUE(op->isDone());
}

TEST_F(LoadingScreen, TheSearchGivesUpWithAnErrorWhenNoScreenComes) {
    engine::SceneManager::Register("LoadingScene", [](engine::Scene&) {});  // a loading scene without a screen
    LoadingSceneController::LoadSceneDefaultProgress("Target", 0.3f);
    runner.Step(LoadingSceneController::kFindFrames);
    EXPECT_EQ(runner.log().Messages(engine::LogType::Error).size(), 0u);
    runner.Step(2);
    EXPECT_TRUE(runner.log().Contains(
        engine::LogType::Error, "LoadingSceneController: no loading screen within 600 frames; the progress 0.3 is dropped"));
}

// A screen of an earlier load that is still up (its bar never filled) keeps its own bar; the new
// load's share goes to the new screen. When the older one fills and goes later, the newer one stays
// the live screen: it still takes the shares that fill it, and goes.
TEST_F(LoadingScreen, AnOlderScreenStillUpNeitherTakesTheNewShareNorTheNewScreensPlace) {
    LoadingSceneController::LoadSceneDefaultProgress("Target", 0.2f, false);
    runner.Step(3);
    const engine::Ref<LoadingScene> older = Screen();
    ASSERT_TRUE(older);
    LoadingSceneController::LoadSceneDefaultProgress("Target", 0.4f);
    EXPECT_EQ(Screen(), nullptr) << "forgotten at the call";
    runner.Step(2);
    const engine::Ref<LoadingScene> newer = Screen();
    ASSERT_TRUE(newer);
    EXPECT_NE(newer.Get(), older.Get());
    EXPECT_EQ(Text(), "40%");
    EXPECT_EQ(older->txtProgress->text, "20%");

    older->AddProgress(0.8f);
    runner.Step();
    EXPECT_FALSE(older) << "full: the older screen went";
    EXPECT_EQ(Screen(), newer.Get());
    LoadingSceneController::AddProgress(0.6f);
    EXPECT_EQ(newer->txtProgress->text, "100%");
    runner.Step();
    EXPECT_FALSE(newer) << "the newer screen does not cover the game for ever";
    EXPECT_EQ(Screen(), nullptr);
}

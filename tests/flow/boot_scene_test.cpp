// The shipped "BootScene" at the game's step with no ads to fill: the first launch's count, the loading
// text, the hand-off at 10 s and the lobby 1 s later.
#include <gtest/gtest.h>

#include "engine/services/services.h"
#include "flow/data.h"
#include "flow/game_controller.h"
#include "flow/game_entry.h"
#include "flow/lobby_controller.h"
#include "sdk/mediation/mediation_manager.h"
#include "tests/flow/main_scene_fixture.h"

namespace {

// Plays the real boot from its first frame to the lobby and watches it through the boot
// controller's fields and the active scene. SetUp selects the no-fill ad profile before the runner
// exists, so the scene starts with no ad to wait for. The single test then steps one continuous
// clock, so each check depends on the frames spent by those before it.
class BootScene : public testing_support::PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        engine::ServiceSetup setup;
        setup.profile = engine::LoadServiceProfile(GREMBLE_SOURCE_DIR "/content/services/no-fill.json");
        engine::Services::Configure(std::move(setup));
        runner = std::make_unique<engine::HeadlessRunner>(main_scene_test::GameStep());
        GameSetup::Prepare();
    }
    void TearDown() override {
        // The runner goes first, while the services it ran on are still configured; the empty
        // setup then keeps the no-fill profile from reaching later tests.
        runner.reset();
        engine::Services::Configure({});
        PrefsFixture::TearDown();
    }
    std::unique_ptr<engine::HeadlessRunner> runner;
};

}  // namespace

TEST_F(BootScene, AFirstLaunchCountsOneStartCyclesTheTextAndOpensTheLobbyAfterTenSeconds) {
    ASSERT_TRUE(runner->StartScene("BootScene"));
    GameEntry* entry = engine::FindFirstActive<GameEntry>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(GameEngine::Data::AppOpenCount(), 1) << "the defaults come before the count";
    EXPECT_FALSE(QuorvaneSDK::MediationManager::CanOpenResume) << "stored level 1";
    // Each text is read before its 13 frames, so the five reads fall at 0, 0.26, 0.52, 0.78 and
    // 1.04 s; the fifth shows the cycle wrapping round.
    const char* steps[] = {"Loading ", "Loading . ", "Loading . . ", "Loading . . . ", "Loading "};
    for (const char* step : steps) {
        EXPECT_EQ(entry->txt_loading->text, step);
        runner->Step(13);  // 0.26 s
    }
    while (entry->isLoadingScene && runner->frames() < 600) runner->Step();
    EXPECT_NEAR(runner->runtime().time().time, 10.0, 0.03) << "the hand-off on time with no app-open ad";
    EXPECT_FALSE(entry->obj_loading->activeSelf());
    EXPECT_EQ(GameController::CurrentLevel, 1);
    // 49 frames are 0.98 s, just short of the lobby's opening; the 4 below bring it to 1.06 s.
    runner->Step(49);
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "BootScene");
    runner->Step(4);
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "LobbyScene") << "1.0 s after the hand-off";
    EXPECT_NE(engine::FindFirstActive<LobbyController>(), nullptr);
    EXPECT_FALSE(LobbyController::FromEntryScene);
    EXPECT_EQ(engine::FindFirstActive<GameEntry>(), entry) << "the boot controller stays for the run";
}

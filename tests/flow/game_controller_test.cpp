// GameController::Finish: only the first end of an attempt counts; a win raises the saved level, a
// death lowers the death counter; the input is locked and released.
#include "flow/game_controller.h"

#include <gtest/gtest.h>

#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "flow/data.h"
#include "tests/support/prefs_fixture.h"

using GameEngine::Data;

namespace {

// Calls Finish on a controller built by hand, with an input component and no scene around it. No
// test steps the runner, so what is checked is what Finish does before it returns: the saved
// level, the death counter, the input lock and the running flag. Level and counter both start at
// 3, so a win shows as 4 and a death as 2.
class FinishFixture : public testing_support::PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        input = engine::CreateObject("character")->AddComponent<Core::InputController>();
        controller = engine::CreateObject("GameController")->AddComponent<GameController>();
        controller->input = input;
        controller->isRunning = true;
        GameController::CurrentLevel = 3;
        Data::SetLevel(3);
        Data::SetNumberOfDeath(3);
    }
    engine::HeadlessRunner runner;
    Core::InputController* input = nullptr;
    GameController* controller = nullptr;
};

}  // namespace

TEST_F(FinishFixture, AWinRaisesTheLevelReachedAndLocksTheInput) {
    input->PressRight(true);
    controller->Finish(true, 0.5f, true);
    EXPECT_EQ(Data::Level(), 4);
    EXPECT_EQ(Data::NumberOfDeath(), 3);
    EXPECT_TRUE(input->lockInput);
    // Right was pressed before the win, so the lock must also drop a direction already held.
    EXPECT_FALSE(input->deviceInputRight());
    EXPECT_FALSE(controller->isRunning);
}

TEST_F(FinishFixture, AWinOnAnOlderLevelKeepsTheHigherProgress) {
    // Winning level 3 would save 4, which is below the stored 9, so the store must stay as it is.
    Data::SetLevel(9);
    controller->Finish(true);
    EXPECT_EQ(Data::Level(), 9);
}

TEST_F(FinishFixture, DeathsLowerTheCounterWithoutABound) {
    for (int i = 0; i < 5; ++i) {
        // Finish clears this flag and ignores calls while it is false, so each pass sets it again;
        // five deaths then take 3 down to -2.
        controller->isRunning = true;
        controller->Finish(false);
    }
    EXPECT_EQ(Data::NumberOfDeath(), -2);
    EXPECT_EQ(Data::Level(), 3);
}

TEST_F(FinishFixture, OnlyTheFirstFinishOfAnAttemptCounts) {
    controller->Finish(false);
    // Were this late win counted, the saved level would become 4.
    controller->Finish(true);
    controller->Finish(false);
    EXPECT_EQ(Data::NumberOfDeath(), 2);
    EXPECT_EQ(Data::Level(), 3);
}

// The traps end an attempt through the live level: the controller hears the level it plays, and no
// longer the one it replaced; a level nobody plays ends nothing and always runs.
TEST_F(FinishFixture, TheEndOfALevelReachesOnlyTheControllerPlayingIt) {
    Level* replaced = engine::CreateObject("replaced")->AddComponent<Level>();
    Level* live = engine::CreateObject("live")->AddComponent<Level>();
    Level* unplayed = engine::CreateObject("unplayed")->AddComponent<Level>();
    controller->UseLevel(*replaced);
    controller->UseLevel(*live);
    replaced->OnFinish.Invoke(false, 0.5f, true);
    unplayed->OnFinish.Invoke(false, 0.5f, true);
    EXPECT_EQ(Data::NumberOfDeath(), 3);
    EXPECT_TRUE(live->attemptRunning());
    EXPECT_FALSE(replaced->attemptRunning);
    EXPECT_FALSE(unplayed->attemptRunning);
    live->OnFinish.Invoke(false, 0.5f, true);
    EXPECT_EQ(Data::NumberOfDeath(), 2);
    EXPECT_FALSE(live->attemptRunning());
}

// The skip button's rewarded video in the shipped "MainScene", on the default profile where every ad
// fills: its reward wins the attempt in which it was asked for, and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/replay/run_recorder.h"
#include "tests/flow/main_scene_fixture.h"

using GameEngine::Data;
using main_scene_test::MainSceneFixture;

namespace {

// Steps `frames` frames, recording the run.
Replay::RunRecord Record(engine::HeadlessRunner& runner, int frames) {
    Replay::RunRecorder recorder;
    for (int frame = 0; frame < frames; ++frame) {
        runner.Step();
        recorder.Collect(frame);
    }
    return recorder.record();
}

int Steps(const Replay::RunRecord& record, std::string_view ad, std::string_view step) {
    int n = 0;
    for (const Replay::AdStep& a : record.ads) n += a.ad == ad && a.step == step;
    return n;
}

}  // namespace

TEST_F(MainSceneFixture, ARewardArrivingAfterItsAttemptEndedWinsNothing) {
    // Skip tapped while the character stands in the goal: the goal ends the attempt while the video
    // plays, and the next level must not be won by the reward that comes at the video's end.
    StartAds();
    GameController& g = Play(6);
    Wait(1.1f);  // the opening overlay takes the presses until it is gone
    runner.Tap(g.btn_skip->gameObject(), 1);
    runner.Step(2);
    g.Finish(true);  // the goal
    const Replay::RunRecord record = Record(runner, 600);
    EXPECT_EQ(Steps(record, "rewarded", "rewarded"), 1) << "the video ran to its reward";
    EXPECT_EQ(GameController::CurrentLevel, 7);
    EXPECT_EQ(Data::Level(), 7);
    EXPECT_TRUE(g.isRunning) << "level 7 is still being played";
    EXPECT_EQ(Logged("====> Quorvane SDK: PushAFEvent: completed_level_6"), 1);
    EXPECT_EQ(Logged("====> Quorvane SDK: PushAFEvent: completed_level_7"), 0);
}

TEST_F(MainSceneFixture, TheSkipButtonDoesNothingOnceTheAttemptHasEnded) {
    // Tapped in the 0.5 s pause after a death or a goal, before the screen closes.
    StartAds();
    const struct {
        bool won;
        int level;  // the level played afterwards
    } cases[] = {{false, 6}, {true, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.won ? "goal" : "death");
        GameController& g = Play(6);
        Data::SetLevel(6);
        Wait(1.1f);
        g.Finish(c.won);
        runner.Step(5);
        runner.Tap(g.btn_skip->gameObject(), 1);
        const Replay::RunRecord record = Record(runner, 600);
        EXPECT_EQ(Steps(record, "rewarded", "requested"), 0);
        EXPECT_EQ(GameController::CurrentLevel, c.level);
        EXPECT_EQ(Data::Level(), c.level);
        EXPECT_EQ(Active(g.wg_Failed), !c.won) << "a death's failed panel waits for Retry";
    }
}

TEST_F(MainSceneFixture, AWinUnderTheFailedPanelPutsThePanelAway) {
    GameController& g = Play(6);
    g.Finish(false);
    Wait(1.6f);
    ASSERT_TRUE(Active(g.wg_Failed));
    ASSERT_TRUE(g.isRunning) << "the reloaded attempt runs under the panel";
    g.Finish(true, 0.0f, false);  // what a rewarded skip's reward calls
    EXPECT_FALSE(Active(g.wg_Failed));
    Wait(1.1f);
    EXPECT_EQ(GameController::CurrentLevel, 7);
}

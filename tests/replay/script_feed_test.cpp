// The window's script feed when the screen changes between frames, as a window resized by the player,
// a window manager or F11 changes it just before a frame: each frame's presses land on the buttons
// where that frame lays them out, so the recorded solution ends as its headless replay does.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/game_setup.h"
#include "app/replay/headless_play.h"
#include "app/replay/level_run.h"
#include "app/replay/script_feed.h"
#include "engine/core/application.h"
#include "engine/headless/headless_runner.h"
#include "tests/support/prefs_fixture.h"
#include "tests/support/run_gremble.h"

namespace {

struct ScriptFeedTest : testing_support::PrefsFixture {
    // As a new launch on the same store: the first run's progress is not the second's.
    void FreshStore() {
        engine::PreferencesStore::ResetDefault();
        std::filesystem::remove(dir_ / "preferences.json");
    }
};

}  // namespace

TEST_F(ScriptFeedTest, ASolutionEndsAsHeadlessWhileTheWindowChangesSizeEveryFrame) {
    const struct {
        int w, h;
    } sizes[] = {{540, 960}, {960, 540}, {1280, 1024}, {400, 1600}, {1920, 480}};
    for (const int level : {1, 5}) {
        SCOPED_TRACE(fmt::format("level {}", level));
        std::string error;
        const auto script = Replay::LoadInputScript(
            fmt::format("{}Level/Level_{}.txt", replay_test::kSolutions, level), error);
        ASSERT_TRUE(script) << error;
        Replay::PlayOptions headless;
        headless.level = Replay::ParseLevel(std::to_string(level));
        headless.script = *script;
        const auto want = Replay::PlayHeadless(headless, error);
        ASSERT_TRUE(want) << error;
        ASSERT_EQ(want->result, Replay::Result::Win);
        FreshStore();

        engine::HeadlessRunner runner;
        GameSetup::Prepare();
        auto run = Replay::StartLevelRun(headless.level, error, [&] { runner.Step(1); });
        ASSERT_TRUE(run) << error;
        auto& feed = runner.runtime().GetSystem<Replay::ScriptFeed>();
        feed.Play(*script, run->host, *run->watch);
        for (std::size_t frame = 0; frame < 3600 && !run->watch->finished(); ++frame) {
            const auto& size = sizes[frame % std::size(sizes)];
            engine::Application::SetScreen(size.w, size.h, 160);  // what the window does before each frame
            runner.Step(1);
        }
        feed.Stop();
        run->watch->Close();
        const Replay::PlayReport got = run->watch->report();
        EXPECT_EQ(Replay::ResultName(got.result), std::string(Replay::ResultName(want->result)));
        EXPECT_EQ(got.finishFrame, want->finishFrame);
        EXPECT_EQ(got.position.x, want->position.x);
        EXPECT_EQ(got.position.y, want->position.y);
        FreshStore();
    }
}

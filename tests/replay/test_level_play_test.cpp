// The test levels played through the real binary at the game's step: every recorded solution wins,
// and walking straight on into a lethal trap ends in a death.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/run_gremble.h"

using replay_test::RunGremble;

namespace {

class TestLevelPlay : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(scratch_.path().empty()); }

    // Plays a script for up to 1200 frames, 20 s of game time. Statuses 0 to 2 (win, death, no
    // finish) come with a report on stdout; refused input does not, so a null value is returned
    // then and the caller's check of the result fails as well.
    nlohmann::json Play(const std::string& level, const std::string& script) {
        const auto o = RunGremble("--headless --level " + level + " --inputs " + script + " --frames 1200", scratch_.path());
        EXPECT_LE(o.status, 2) << o.err;
        return o.status <= 2 ? nlohmann::json::parse(o.out) : nlohmann::json{};
    }
    replay_test::ScratchDir scratch_;
};

}  // namespace

TEST_F(TestLevelPlay, EveryRecordedSolutionWins) {
    int played = 0;
    for (const auto& file : std::filesystem::directory_iterator(replay_test::kSolutions + "TestLevel")) {
        // The file's name selects the level: Combined.txt is played on TestLevel/Combined.
        const std::string level = "TestLevel/" + file.path().stem().string();
        SCOPED_TRACE(level);
        EXPECT_EQ(Play(level, file.path().string())["result"], "win");
        ++played;
    }
    // Keeps the loop from passing on an empty or incomplete directory; adding or removing a
    // solution means changing this number.
    EXPECT_EQ(played, 8);
}

TEST_F(TestLevelPlay, RunningStraightOnIntoALethalTrapIsADeath) {
    // The button is never released, so the character keeps running until the trap or the frame
    // limit ends the run.
    const std::string right = scratch_.Write("right.txt", "10 right down\n");
    for (const char* level : {"TestLevel/FallingBlock", "TestLevel/Spike"}) {
        SCOPED_TRACE(level);
        const auto report = Play(level, right);
        EXPECT_EQ(report["result"], "death");
        EXPECT_EQ(report["deaths"], 1);
    }
}

TEST_F(TestLevelPlay, FallingOffALevelIsADeathNotAnEndlessFall) {
    const std::string left = scratch_.Write("left.txt", "10 left down\n");
    for (const char* level : {"TestLevel/Combined", "TestLevel/Reverse", "TestLevel/Teleporter"}) {
        SCOPED_TRACE(level);
        const auto report = Play(level, left);
        EXPECT_EQ(report["result"], "death");
        // A trap would give the same result, so the height is what shows that the fall caused the
        // death.
        EXPECT_LT(report["position"]["y"].get<double>(), -5) << "below the level, in its kill zone";
    }
}

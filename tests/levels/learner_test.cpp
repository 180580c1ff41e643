// The learning player (app/learner/): it clears an easy test level within a small budget, its tries
// follow from the seed alone, and its winning run wins when replayed; the table it feeds counts
// tries that did not clear as the worst, and its page section replaces only itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/learner/difficulty_table.h"
#include "app/learner/learner.h"
#include "tests/support/run_gremble.h"

namespace {

Learner::LearnOptions SpikeTry() {
    Learner::LearnOptions options;
    options.level = Replay::ParseLevel("TestLevel/Spike");
    options.seed = 2;  // the first attempts of this seed die at the spike ahead
    options.attempts = 60;
    options.frames = 900;  // its solution wins at frame 636
    // Saves in memory where there is a folder for it: a save synced to a busy disk is slow.
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) options.scratch = "/dev/shm";
    return options;
}

TEST(Learner, ClearsTheSpikeLevelTheSameWayFromTheSameSeed) {
    std::string error;
    const auto first = Learner::Learn(SpikeTry(), error);
    ASSERT_TRUE(first) << error;
    ASSERT_GT(first->clearedAt, 1) << "held right, the first attempt must die at the spike";
    const auto again = Learner::Learn(SpikeTry(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->clearedAt, first->clearedAt);
    EXPECT_EQ(Replay::FormatInputScript(again->best), Replay::FormatInputScript(first->best));

    // Its winning run wins on its own, as `gremble --level TestLevel/Spike --inputs` plays it.
    replay_test::ScratchDir dir;
    const auto script = dir.Write("best.txt", Replay::FormatInputScript(first->best));
    const auto o = replay_test::RunGremble("--headless --level TestLevel/Spike --inputs " + script, dir.path());
    EXPECT_EQ(o.status, 0) << o.out << o.err;
}

TEST(Learner, AnUnknownLevelIsAnError) {
    Learner::LearnOptions options = SpikeTry();
    options.level = Replay::ParseLevel("TestLevel/NoSuchLevel");
    std::string error;
    EXPECT_FALSE(Learner::Learn(options, error));
    EXPECT_NE(error.find("NoSuchLevel"), std::string::npos) << error;
}

TEST(DifficultyTable, TheMedianCountsATryThatDidNotClearAsTheWorst) {
    struct Case {
        std::vector<int> clearedAt;  // 0: not cleared
        int median;
    };
    for (const Case& c : std::vector<Case>{{{40, 5, 12}, 12},
                                           {{5, 0, 12}, 12},
                                           {{0, 7, 0}, 0},
                                           {{0, 0, 0}, 0},
                                           {{30, 10}, 20},
                                           {{30, 0}, 0},
                                           {{}, 0}}) {
        EXPECT_EQ(Learner::MedianAttempts(c.clearedAt), c.median) << ::testing::PrintToString(c.clearedAt);
    }
}

TEST(DifficultyTable, ReadsTriesByLevelAndSeedAndRejectsOtherLines) {
    replay_test::ScratchDir dir;
    const std::vector<std::filesystem::path> files{
        dir.Write("a.json", R"({"level": "Level/Level_10", "seed": 2, "budget": 300, "clearedAt": null, "furthest": 3})"
                            "\n"
                            R"({"level": "Level/Level_2", "seed": 1, "budget": 300, "clearedAt": 7, "furthest": 9})"
                            "\n"),
        dir.Write("b.json", R"({"level": "Level/Level_10", "seed": 1, "budget": 300, "clearedAt": 41, "furthest": 9})"
                            "\n")};
    std::string error;
    const auto levels = Learner::ReadTries(files, error);
    ASSERT_TRUE(levels) << error;
    ASSERT_EQ(levels->size(), 2u);
    EXPECT_EQ((*levels)[0].level, "Level/Level_2");  // by number, not as text
    EXPECT_EQ((*levels)[1].clearedAt, (std::vector<int>{41, 0}));  // by seed
    EXPECT_EQ((*levels)[1].furthest, (std::vector<double>{9, 3}));
    const std::string section = Learner::FormatTableSection(*levels);
    EXPECT_NE(section.find("| 10 | 41 | not cleared | 1 of 2 | not cleared |"), std::string::npos) << section;

    const auto bad = dir.Write("c.json", R"({"level": "Level/Level_1", "seed": 1})" "\n");
    EXPECT_FALSE(Learner::ReadTries({bad}, error));
    EXPECT_NE(error.find("c.json:1:"), std::string::npos) << error;
}

TEST(DifficultyTable, TheSectionReplacesOnlyItself) {
    const std::string section = "## How hard each level is\n\nnew table\n";
    struct Case {
        const char* page;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{
             {"# Levels\n\nintro\n", "# Levels\n\nintro\n\n## How hard each level is\n\nnew table\n"},
             {"# Levels\n\n## How hard each level is\n\nold\nrows\n\n## Traps\n\nkept\n",
              "# Levels\n\n## How hard each level is\n\nnew table\n\n## Traps\n\nkept\n"},
             {"# Levels\n\n## How hard each level is\n\nold\n### a note\n", "# Levels\n\n## How hard each level is\n\nnew table\n"},
             {"", "## How hard each level is\n\nnew table\n"}}) {
        const std::string once = Learner::ReplaceSection(c.page, section);
        EXPECT_EQ(once, c.expected);
        EXPECT_EQ(Learner::ReplaceSection(once, section), once) << "a second run changes nothing";
    }
}

}  // namespace

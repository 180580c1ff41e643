// The game from its boot through the real binary: the consent and the ad gate, the lobby, Play, the
// first level and (with its solution) the second; and the boot script's bad input.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "tests/support/run_gremble.h"

using replay_test::RunGremble;

namespace {

constexpr const char* kNoFill = GREMBLE_SOURCE_DIR "/content/services/no-fill.json";

class BootRun : public ::testing::Test {
protected:
    nlohmann::json Run(const std::string& script, int frames) {
        const auto o = RunGremble("--headless --from-boot --inputs " + scratch_.Write("boot.txt", script) + " --frames " +
                                      std::to_string(frames) + " --services-profile " + kNoFill,
                                  scratch_.path());
        EXPECT_EQ(o.status, 0) << o.err;
        return o.status == 0 ? nlohmann::json::parse(o.out) : nlohmann::json{};
    }
    // The frame of the first log line that is `message`, or -1.
    static long long FrameOf(const nlohmann::json& report, const std::string& message) {
        for (const auto& line : report["log"])
            if (line["message"] == message) return line["frame"];
        return -1;
    }
    replay_test::ScratchDir scratch_;
};

}  // namespace

TEST_F(BootRun, FromTheBootThroughTheLobbyIntoTheFirstLevel) {
    // The boot hands off at 10 s (600 frames) with no app-open ad; the lobby comes 1 s later.
    std::string script = "700 tap btn_play\n";
    const std::string solution = replay_test::kSolutions + "Level/Level_1.txt";
    const bool levels = std::filesystem::exists(GREMBLE_SOURCE_DIR "/content/resources/Level/Level_1.json") &&
                        std::filesystem::exists(solution);
    if (levels) script += "@level 1\n" + replay_test::ReadFile(solution);
    const auto report = Run(script, levels ? 4000 : 900);
    ASSERT_TRUE(report.is_object());
    const long long gate = FrameOf(report, "Check QC Done, value t");
    EXPECT_GT(gate, 0) << "the consent and the ad gate ran";
    EXPECT_LT(gate, 600) << "before the hand-off";
    EXPECT_EQ(report["scene"], "MainScene");
    if (!levels) GTEST_SKIP() << "no level templates in this tree: the run stops at the start of level 1";
    const long long start1 = FrameOf(report, "Analytics LogEvent: start_level_1");
    const long long won1 = FrameOf(report, "====> Quorvane SDK: PushAFEvent: completed_level_1");
    const long long start2 = FrameOf(report, "Analytics LogEvent: start_level_2");
    EXPECT_GT(start1, 700);
    EXPECT_GT(won1, start1) << "level 1 won by its solution";
    EXPECT_GE(start2, won1) << "then level 2";
    EXPECT_EQ(report["currentLevel"], 2);
    EXPECT_EQ(report["levelReached"], 2);
}

TEST_F(BootRun, AScriptThatDoesNotParseOrTapsAButtonNotThereIsRefused) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {{"10 tap\n", "boot.txt:1: expected '<frame> tap <button name>'"},
                 {"10 tap btn_play\n5 tap btn_play\n", "boot.txt:2: frame 5 comes after frame 10"},
                 {"@level x\n", "boot.txt:1: expected '@level <n>'"},
                 {"10 hop down\n", "boot.txt:1: unknown button 'hop'"},
                 {"10 tap btn_nowhere\n", "frame 10: no active button named 'btn_nowhere'"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const auto o = RunGremble("--headless --from-boot --frames 20 --inputs " + scratch_.Write("boot.txt", c.script),
                                  scratch_.path());
        EXPECT_EQ(o.status, 3);
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

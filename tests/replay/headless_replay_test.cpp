// Headless replays through the real binary: results, exit statuses, reports and bad input.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/run_gremble.h"

using replay_test::RunGremble;

namespace {

// Runs the real binary headless on test and shipped levels and checks what it hands back: the exit
// status, the JSON report, stderr and the saved preferences. A test writes its scripts or
// preferences into a scratch directory, passes command-line options to RunGremble, then parses the
// report from stdout, or from the file named with --report. The statuses the tests expect are 0
// for a win, 1 for a death, 2 for a run that ends without a finish and 3 for refused input. The
// fixture gives each test its own scratch directory, but runs within one test share it.
class HeadlessReplay : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no path is built from an empty
    // directory name.
    void SetUp() override { ASSERT_FALSE(dir_.empty()); }
    std::string Write(const std::string& name, const std::string& text) { return scratch_.Write(name, text); }

    // Must stay declared before dir_: members are initialised in declaration order, and dir_ binds
    // to this object's path.
    replay_test::ScratchDir scratch_;
    const std::filesystem::path& dir_ = scratch_.path();
};

}  // namespace

TEST_F(HeadlessReplay, ScriptsEndInTheirResultWithItsExitStatus) {
    struct Case {
        std::string script;
        int status;
        const char* result;
        int deaths;
        const char* cue;  // a sound the run must have asked for
    };
    // Both cases use the same data directory. The win comes first and expects no death, so the
    // death after it still expects a counter of 3 - 1 = 2.
    for (const Case& c : {Case{replay_test::kSolutions + "TestLevel/Combined.txt", 0, "win", 0, "Goal"},
                          Case{replay_test::kScripts + "combined_death.txt", 1, "death", 1, "Die"}}) {
        SCOPED_TRACE(c.script);
        const auto report = dir_ / "report.json";
        const auto o = RunGremble("--headless --level TestLevel/Combined --inputs " + c.script +
                                      " --report " + report.string() + " --data-dir " + (dir_ / "data").string(),
                                  dir_);
        EXPECT_EQ(o.status, c.status) << o.err;
        const auto j = nlohmann::json::parse(replay_test::ReadFile(report));
        EXPECT_EQ(j["level"], "TestLevel/Combined");
        EXPECT_EQ(j["result"], c.result);
        EXPECT_EQ(j["deaths"], c.deaths);
        EXPECT_EQ(j["deathCounter"], 3 - c.deaths) << "a fresh store starts as a new game";
        // A run without a finish reports null here, so the test stops before it reads the finish's
        // fields.
        ASSERT_TRUE(j["finish"].is_object());
        EXPECT_EQ(j["finish"]["frame"], j["frames"]) << "the run stops at the finish";
        EXPECT_NEAR(j["finish"]["time"].get<double>(), j["frames"].get<double>() / 60, 1e-4) << "frames of 1/60 s";
        bool heard = false;
        for (const auto& s : j["sounds"]) heard |= s["clip"] == c.cue;
        EXPECT_TRUE(heard) << j["sounds"].dump();
    }
}

// With no script and 120 frames, two seconds of play, the run reaches its limit first. Without
// --report the JSON comes on stdout.
TEST_F(HeadlessReplay, NoFinishWithinTheFrameLimitIsNeither) {
    const auto o = RunGremble("--headless --level TestLevel/Combined --frames 120", dir_);
    EXPECT_EQ(o.status, 2) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j["result"], "none");
    EXPECT_TRUE(j["finish"].is_null());
    EXPECT_EQ(j["frames"], 120);
}

// Compares the raw text, not parsed JSON, so a changed key order or a wall-clock value in the
// report would fail it too.
TEST_F(HeadlessReplay, TwoRunsOfOneScriptGiveTheSameBytes) {
    std::string reports[2];
    for (std::string& r : reports) {
        const auto o =
            RunGremble("--headless --level TestLevel/Combined --inputs " + replay_test::kSolutions + "TestLevel/Combined.txt", dir_);
        EXPECT_EQ(o.status, 0) << o.err;
        r = o.out;
    }
    // Two empty outputs would also compare equal.
    EXPECT_FALSE(reports[0].empty());
    EXPECT_EQ(reports[0], reports[1]);
}

TEST_F(HeadlessReplay, BadInputIsRefusedWithAClearMessage) {
    const struct {
        std::string args, message;
    } cases[] = {
        {"--inputs " + Write("bad.txt", "10 right down\nten left up\n"), "bad.txt:2: frame 'ten'"},
        {"--inputs " + Write("button.txt", "# fine\n5 up down\n"), "button.txt:2: unknown button 'up'"},
        {"--inputs " + (dir_ / "missing.txt").string(), "missing.txt: cannot be read"},
        {"--frames lots", "usage:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const auto o = RunGremble("--headless --level TestLevel/Combined " + c.args, dir_);
        EXPECT_EQ(o.status, 3);
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        // A run that started would print its report on stdout.
        EXPECT_TRUE(o.out.empty()) << "nothing runs";
    }
}

TEST_F(HeadlessReplay, AnUnknownLevelIsBadInput) {
    for (const char* level : {"21", "TestLevel/Nowhere"}) {
        SCOPED_TRACE(level);
        const auto o = RunGremble(std::string("--headless --level ") + level, dir_);
        EXPECT_EQ(o.status, 3);
        EXPECT_NE(o.err.find("unknown level"), std::string::npos) << o.err;
    }
    EXPECT_NE(RunGremble("--headless --level 21", dir_).err.find("'Level/Level_21'"), std::string::npos)
        << "a number names its Level/Level_ template";
}

TEST_F(HeadlessReplay, APreferencesProblemReachesStderrAndTheReportsLog) {
    const auto data = dir_ / "data";
    std::filesystem::create_directory(data);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the binary reads it. The 3.0 is the odd value: the other two are integers.
    std::ofstream(data / "preferences.json") << R"({"#level": 4, "#die": 3.0, "#new_game": 1})";
    const auto o = RunGremble("--headless --level TestLevel/Combined --frames 5 --data-dir " + data.string(), dir_);
    // Five frames bring no finish, hence 2; the bad preference does not turn the run into refused
    // input, which would be 3.
    EXPECT_EQ(o.status, 2) << o.err;
    EXPECT_NE(o.err.find("\"#die\""), std::string::npos) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    bool reported = false;
    for (const auto& line : j["log"])
        reported |= line["type"] == "warning" && line["message"].get<std::string>().find("\"#die\"") != std::string::npos;
    EXPECT_TRUE(reported) << j["log"].dump();
    EXPECT_EQ(nlohmann::json::parse(replay_test::ReadFile(data / "preferences.json"))["#level"], 4)
        << "the rest of the progress is kept";
}

TEST_F(HeadlessReplay, ALevelRunSendsItsStartEventAndIsFreeOfAdsWhateverTheProfile) {
    // "MainScene" without the boot has no ad managers and no transition overlay.
    for (const char* profile : {"", "profile.json", "no-fill.json"}) {
        SCOPED_TRACE(profile);
        // The empty profile leaves the option out, so the run without a services profile is held
        // to the same expectations.
        const std::string services =
            *profile ? std::string(" --services-profile " GREMBLE_SOURCE_DIR "/content/services/") + profile : "";
        const auto o = RunGremble("--headless --level TestLevel/Combined --inputs " + replay_test::kSolutions +
                                      "TestLevel/Combined.txt" + services,
                                  dir_);
        EXPECT_EQ(o.status, 0) << o.err;
        const auto j = nlohmann::json::parse(o.out);
        ASSERT_EQ(j["analytics"].size(), 1u) << j["analytics"].dump();
        EXPECT_EQ(j["analytics"][0]["sdk"], "analytics");
        EXPECT_EQ(j["analytics"][0]["event"], "start_level_0") << "a test level is level 0";
        EXPECT_LT(j["analytics"][0]["frame"], 60) << "once the analytics have started";
        EXPECT_EQ(j["ads"], nlohmann::json::array());
        EXPECT_EQ(j["transitions"], nlohmann::json::array());
    }
}

TEST_F(HeadlessReplay, TheReportListsTheLevelLabelLevelsTenAndEighteenShowNone) {
    const struct {
        const char* level;
        const char* label;  // empty: no label on screen
    } cases[] = {{"1", "LEVEL 1"}, {"9", "LEVEL 9"}, {"10", ""}, {"18", ""}, {"20", "LEVEL 20"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const auto o = RunGremble(std::string("--headless --level ") + c.level + " --frames 5", dir_);
        ASSERT_EQ(o.status, 2) << o.err;
        const auto j = nlohmann::json::parse(o.out);
        std::vector<nlohmann::json> labels;
        // Matches the end of the element's path, so other texts on screen are not counted.
        for (const auto& t : j["texts"])
            if (t["element"].get<std::string>().ends_with("/txt_level")) labels.push_back(t);
        // Levels 10 and 18 stop here, so the panels check below covers just the labelled levels.
        if (!*c.label) {
            EXPECT_TRUE(labels.empty()) << j["texts"].dump();
            continue;
        }
        ASSERT_EQ(labels.size(), 1u) << j["texts"].dump();
        EXPECT_EQ(labels[0]["text"], c.label);
        EXPECT_EQ(labels[0]["frame"], 1) << "on screen from the level's first frame";
        EXPECT_EQ(j["panels"], nlohmann::json::array());
    }
}

// The game from its boot through the real binary: the consent and the ad gate, the lobby, Play, the
// first level and (with its solution) the second, in the log, the transitions and the analytics
// events; the ads a profile fills; a skip or home around level 1's goal; a stored level the save
// repairs; the rate popup's store page in a run without a window; the consent dialog, keys, focus and
// typing pressed by the script; a step that cannot be done; the texts and panels the player reads;
// and the boot script's bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tests/support/run_gremble.h"

using replay_test::RunGremble;

namespace {

constexpr const char* kNoFill = GREMBLE_SOURCE_DIR "/content/services/no-fill.json";
constexpr const char* kConsentRequired = GREMBLE_SOURCE_DIR "/content/services/consent-required.json";

class BootRun : public ::testing::Test {
protected:
    // The report of a run on `profile` (empty: the default one, where every ad fills).
    nlohmann::json Run(const std::string& script, int frames, const std::string& profile = kNoFill,
                       const std::string& env = "") {
        const std::string services = profile.empty() ? "" : " --services-profile " + profile;
        const auto o = RunGremble("--headless --from-boot --inputs " + scratch_.Write("boot.txt", script) +
                                      " --frames " + std::to_string(frames) + services,
                                  scratch_.path(), env);
        EXPECT_EQ(o.status, 0) << o.err;
        return o.status == 0 ? nlohmann::json::parse(o.out) : nlohmann::json{};
    }
    // The frame of the first log line that is `message`, or -1.
    static long long FrameOf(const nlohmann::json& report, const std::string& message) {
        for (const auto& line : report["log"])
            if (line["message"] == message) return line["frame"];
        return -1;
    }
    // "<frame> <transition> <scene>" of every transition.
    static std::vector<std::string> Transitions(const nlohmann::json& report) {
        std::vector<std::string> out;
        for (const auto& t : report["transitions"])
            out.push_back(std::to_string(t["frame"].get<long long>()) + " " + t["transition"].get<std::string>() + " " +
                          t.value("scene", ""));
        return out;
    }
    // "<panel> up" or "<panel> down" of every panel change, prefixed by its frame when `frames`.
    static std::vector<std::string> Panels(const nlohmann::json& report, bool frames = false) {
        std::vector<std::string> out;
        for (const auto& p : report["panels"])
            out.push_back((frames ? std::to_string(p["frame"].get<long long>()) + " " : std::string()) +
                          p["panel"].get<std::string>() + (p["up"] ? " up" : " down"));
        return out;
    }
    // "<sdk>:<event>" of every analytics event whose name holds `part`, in order.
    static std::vector<std::string> Events(const nlohmann::json& report, const std::string& part = "") {
        std::vector<std::string> out;
        for (const auto& e : report["analytics"])
            if (e["event"].get<std::string>().find(part) != std::string::npos)
                out.push_back(e["sdk"].get<std::string>() + ":" + e["event"].get<std::string>());
        return out;
    }
    // Where level 1's goal falls in a run from the boot that plays its solution, in the frames of the
    // script's "@level 1" section: the goal's Finish comes 0.5 s (30 frames) before the screen starts
    // closing over the won level, 1.5 s after the goal's animation started. {0, 0} if not found.
    struct Goal {
        long long opened = 0, finish = 0;
    };
    static Goal GoalOfLevel1(const nlohmann::json& report) {
        const auto& t = report["transitions"];
        if (!report.is_object() || t.size() < 4) return {};
        // The section counts from the level's screen having opened: 1 s (60 frames) after it starts to.
        const long long opened = t[2]["frame"].get<long long>() + 60;
        return {opened, t[3]["frame"].get<long long>() - 30 - opened};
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

    // The screen opens over the boot into the lobby, closes on Play (the tap's frame) into the level,
    // opens over level 1, closes at its goal and opens over level 2.
    const auto transitions = Transitions(report);
    ASSERT_EQ(transitions.size(), 5u) << report["transitions"].dump();
    EXPECT_EQ(transitions[0].substr(transitions[0].find(' ')), " open LobbyScene");
    EXPECT_EQ(transitions[1], "700 close MainScene");
    EXPECT_EQ(transitions[2], std::to_string(start1) + " open ") << "level 1 opens as it starts";
    EXPECT_EQ(transitions[3].substr(transitions[3].find(' ')), " close ");
    EXPECT_EQ(transitions[4], std::to_string(start2) + " open ") << "level 2 opens as it starts";
    EXPECT_LT(report["transitions"][0]["frame"], 700) << "the lobby is up before Play";
    EXPECT_LT(report["transitions"][3]["frame"], won1) << "the win events wait for the closed screen";

    // The level events, in order; the ad impressions of a no-fill run are none.
    EXPECT_EQ(Events(report, "_level_"), (std::vector<std::string>{"analytics:start_level_1", "analytics:win_level_1",
                                                     "attribution:completed_level_1", "analytics:start_level_2"}));
    for (const auto& ad : report["ads"]) EXPECT_NE(ad["step"], "shown") << ad.dump();
}

TEST_F(BootRun, TheDefaultProfileFillsTheBootsAdsAndNoFillShowsNone) {
    // Play at 700 opens level 1 with its MREC request; the run stops 2 s into the level.
    const struct {
        std::string profile;
        std::vector<std::string> shown;  // "<ad>" of each ad on screen, in order
        bool failures;
    } cases[] = {{"", {"banner", "banner"}, false}, {kNoFill, {}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile.empty() ? "default profile" : c.profile);
        const auto report = Run("700 tap btn_play\n", 880, c.profile);
        ASSERT_TRUE(report.is_object());
        std::vector<std::string> loads, shown;
        bool failed = false;
        for (const auto& ad : report["ads"]) {
            if (ad["step"] == "load") loads.push_back(ad["ad"]);
            if (ad["step"] == "shown") shown.push_back(ad["ad"]);
            failed |= ad["step"] == "failed";
        }
        // Every kind the boot and the level ask for is loaded, whatever the fill.
        for (const char* kind : {"interstitial", "banner", "app_open", "mrec"})
            EXPECT_NE(std::find(loads.begin(), loads.end(), kind), loads.end()) << kind;
        EXPECT_EQ(shown, c.shown) << report["ads"].dump();
        EXPECT_EQ(failed, c.failures);
        bool impression = false;
        for (const std::string& e : Events(report)) impression |= e == "analytics:ad_impression";
        EXPECT_EQ(impression, !c.shown.empty()) << "an ad on screen sends its impression";
    }
}

TEST_F(BootRun, EveryFailedPanelShowsAnMrec) {
    // Three deaths on level 1's spikes, each retried: every failed panel shows a loaded MREC, also the
    // panels of the attempts that started at a retry.
    const char* script =
        "700 tap btn_play\n830 right down\n1100 right up\n1110 tap btn_retry\n1180 right down\n"
        "1450 right up\n1460 tap btn_retry\n1530 right down\n";
    const auto report = Run(script, 1800, "");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["deathCounter"], 0) << "three deaths from the new game's 3";
    // The failed panel comes as the screen opens after a death's closing (no scene load in between).
    std::vector<long long> panels, mrecs;
    const auto& transitions = report["transitions"];
    for (std::size_t i = 1; i < transitions.size(); ++i)
        if (transitions[i - 1]["transition"] == "close" && !transitions[i - 1].contains("scene") &&
            transitions[i]["transition"] == "open")
            panels.push_back(transitions[i]["frame"]);
    for (const auto& ad : report["ads"])
        if (ad["ad"] == "mrec" && ad["step"] == "shown") mrecs.push_back(ad["frame"]);
    ASSERT_EQ(panels.size(), 3u) << report["transitions"].dump();
    EXPECT_EQ(mrecs, panels) << report["ads"].dump();
}

TEST_F(BootRun, ASecondLaunchHandsOffToTheLobbyJustAfterTheAppOpenAdCloses) {
    // The first launch never shows the app-open ad ("show_open_ads_first_open" is off); the second,
    // on the same saves and the default profile, shows it as soon as it loads.
    const std::string data = (scratch_.path() / "data").string();
    const std::string launch = "--headless --from-boot --data-dir " + data + " --frames ";
    ASSERT_EQ(RunGremble(launch + "100", scratch_.path()).status, 0);
    const auto o = RunGremble(launch + "900", scratch_.path());
    ASSERT_EQ(o.status, 0) << o.err;
    const auto report = nlohmann::json::parse(o.out);
    long long shown = -1, closed = -1;
    for (const auto& ad : report["ads"])
        if (ad["ad"] == "app_open") {
            if (ad["step"] == "shown") shown = ad["frame"];
            if (ad["step"] == "closed") closed = ad["frame"];
        }
    ASSERT_GT(shown, 0) << report["ads"].dump();
    EXPECT_EQ(closed - shown, 300) << "the test ad stays 5 s";
    ASSERT_FALSE(report["transitions"].empty());
    const auto& handOff = report["transitions"][0];
    EXPECT_EQ(handOff["scene"], "LobbyScene");
    // 0.1 s is 6 frames of 1/60 s; the count down may need one more for the float's rounding.
    EXPECT_GE(handOff["frame"].get<long long>() - closed, 6);
    EXPECT_LE(handOff["frame"].get<long long>() - closed, 7) << "long before the 10 s";
}

TEST_F(BootRun, TheConsentStepHoldsNeitherTheBootNorALevelWhenNoFormShows) {
    // Level 1 from Play at 700, the right-hand button held from its first frame into the spikes. On the
    // slow profile the consent step ends about 4 s into the level; with no form to show, the game runs on.
    const std::string script = "700 tap btn_play\n@level 1\n1 right down\n";
    std::vector<long long> deathAfterOpen;
    for (const char* profile : {"profile.json", "slow.json"}) {
        SCOPED_TRACE(profile);
        const auto report = Run(script, 1500, std::string(GREMBLE_SOURCE_DIR "/content/services/") + profile);
        ASSERT_TRUE(report.is_object());
        const auto& transitions = report["transitions"];
        ASSERT_GE(transitions.size(), 4u) << transitions.dump();
        EXPECT_EQ(transitions[0]["frame"], 600) << "the hand-off at 10 s";
        EXPECT_EQ(transitions[2]["transition"], "open");
        EXPECT_EQ(transitions[3]["transition"], "close") << "the death";
        deathAfterOpen.push_back(transitions[3]["frame"].get<long long>() - transitions[2]["frame"].get<long long>());
    }
    EXPECT_EQ(deathAfterOpen[0], deathAfterOpen[1]);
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

TEST_F(BootRun, SkipTappedDuringTheGoalAnimationWinsNoLevelThePlayerNeverSaw) {
    // Level 1 played to its goal on the default profile, where the rewarded video fills; then again
    // with the skip tapped halfway through the goal's 1.5 s animation. The goal wins level 1 while
    // the video plays; the reward at its end must not win level 2 as well.
    const std::string solution = replay_test::kSolutions + "Level/Level_1.txt";
    if (!std::filesystem::exists(solution)) GTEST_SKIP() << "no solution of level 1 in this tree";
    const std::string play = "700 tap btn_play\n@level 1\n" + replay_test::ReadFile(solution);
    const Goal goal = GoalOfLevel1(Run(play, 1500, ""));
    ASSERT_GT(goal.finish, 0);
    const auto report = Run(play + std::to_string(goal.finish - 45) + " tap btn_skip\n", 2400, "");
    ASSERT_TRUE(report.is_object());
    std::vector<std::string> steps;
    for (const auto& ad : report["ads"])
        if (ad["ad"] == "rewarded" && ad["step"] != "load") steps.push_back(ad["step"]);
    EXPECT_EQ(steps, (std::vector<std::string>{"requested", "shown", "rewarded", "closed"}))
        << "the video ran to its reward";
    EXPECT_EQ(Events(report, "win_level_"), std::vector<std::string>{"analytics:win_level_1"});
    EXPECT_EQ(report["currentLevel"], 2);
    EXPECT_EQ(report["levelReached"], 2);
}

TEST_F(BootRun, HomeInThePauseAfterTheGoalKeepsTheWin) {
    // Home tapped 10 frames after level 1's goal, before the screen starts closing: the win's events
    // are sent, and Play in the lobby opens level 2.
    const std::string solution = replay_test::kSolutions + "Level/Level_1.txt";
    if (!std::filesystem::exists(solution)) GTEST_SKIP() << "no solution of level 1 in this tree";
    const std::string play = "700 tap btn_play\n@level 1\n" + replay_test::ReadFile(solution);
    const Goal goal = GoalOfLevel1(Run(play, 1500));
    ASSERT_GT(goal.finish, 0);
    const long long home = goal.finish + 10;
    // The lobby comes 1 s after home, once the screen has closed over the level, and opens in 1 s more.
    const auto report =
        Run(play + fmt::format("{0} tap btn_home\n{1} tap btn_play\n", home, home + 150), goal.opened + home + 260);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(Events(report, "_level_"), (std::vector<std::string>{"analytics:start_level_1", "analytics:win_level_1",
                                                     "attribution:completed_level_1", "analytics:start_level_2"}));
    EXPECT_EQ(report["scene"], "MainScene");
    EXPECT_EQ(report["currentLevel"], 2);
}

TEST_F(BootRun, AStoredLevelOutsideTheGameIsRepairedAtTheHandOffAndProgressCountsAgain) {
    const std::string solution = replay_test::kSolutions + "Level/Level_1.txt";
    if (!std::filesystem::exists(solution)) GTEST_SKIP() << "no solution of level 1 in this tree";
    for (int stored : {25, 0}) {
        SCOPED_TRACE(stored);
        const auto data = scratch_.path() / ("data" + std::to_string(stored));
        scratch_.Write(data.filename().string() + "/preferences.json",
                       "{\"#level\": " + std::to_string(stored) + ", \"#die\": 3, \"#new_game\": 1}");
        const std::string launch = "--headless --from-boot --services-profile " + std::string(kNoFill) +
                                   " --data-dir " + data.string() + " --frames ";
        // Up to the lobby: the hand-off puts level 1 in the save.
        const auto boot = RunGremble(launch + "700", scratch_.path());
        ASSERT_EQ(boot.status, 0) << boot.err;
        const auto report = nlohmann::json::parse(boot.out);
        EXPECT_GT(FrameOf(report, "GameEntry: the stored level " + std::to_string(stored) +
                                      " is not a level of the game; level 1 is stored and opens"),
                  0);
        EXPECT_EQ(nlohmann::json::parse(replay_test::ReadFile(data / "preferences.json"))["#level"], 1);
        // The next launch plays level 1 to its goal: level 2 is reached and saved.
        const auto play = RunGremble(launch + "4000 --inputs " +
                                         scratch_.Write("play.txt", "700 tap btn_play\n@level 1\n" +
                                                                        replay_test::ReadFile(solution)),
                                     scratch_.path());
        ASSERT_EQ(play.status, 0) << play.err;
        EXPECT_EQ(nlohmann::json::parse(play.out)["levelReached"], 2);
        EXPECT_EQ(nlohmann::json::parse(replay_test::ReadFile(data / "preferences.json"))["#level"], 2);
    }
}

TEST_F(BootRun, TheRatePopupsYesRecordsTheStorePageInARunWithoutAWindow) {
    // Winning level 4 opens level 5, a multiple of "level_show_rating" (5): the popup asks.
    const std::string solution = replay_test::kSolutions + "Level/Level_4.txt";
    if (!std::filesystem::exists(solution)) GTEST_SKIP() << "no solution of level 4 in this tree";
    const auto data = scratch_.path() / "data";
    scratch_.Write("data/preferences.json", R"({"#level": 4, "#die": 3, "#new_game": 1})");
    const std::string script =
        "700 tap btn_play\n@level 4\n" + replay_test::ReadFile(solution) + "@level 5\n1 tap btn_yes\n";
    const auto o = RunGremble("--headless --from-boot --services-profile " + std::string(kNoFill) + " --data-dir " +
                                  data.string() + " --frames 5000 --inputs " + scratch_.Write("rate.txt", script),
                              scratch_.path());
    ASSERT_EQ(o.status, 0) << o.err;
    const auto report = nlohmann::json::parse(o.out);
    EXPECT_GT(FrameOf(report, "Open URL (recorded, no window): market://details?id=nox.gremble.trap.gremble.game"), 0)
        << report["log"].dump();
    for (const auto& line : report["log"]) EXPECT_NE(line["type"], "error") << line.dump();
    EXPECT_EQ(nlohmann::json::parse(replay_test::ReadFile(data / "preferences.json"))["#rate_popup"], 1);
    EXPECT_EQ(Panels(report), (std::vector<std::string>{"rate_popup up", "rate_popup down"})) << "yes closes it";
}

TEST_F(BootRun, TheConsentDialogWaitsForTheScriptsAcceptOrDecline) {
    // The consent-required profile holds the boot on its dialog until it is answered; Accept lets the
    // ads load, Decline leaves them unrequested. Either way the lobby comes.
    const struct {
        const char* script;
        const char* scene;
        bool adsLoad;
    } cases[] = {{"", "BootScene", false},
                 {"100 tap btn_accept\n", "LobbyScene", true},
                 {"100 tap btn_decline\n", "LobbyScene", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const auto report = Run(c.script, 800, kConsentRequired);
        ASSERT_TRUE(report.is_object());
        EXPECT_EQ(report["scene"], c.scene);
        bool loads = false;
        for (const auto& ad : report["ads"]) loads |= ad["step"] == "load";
        EXPECT_EQ(loads, c.adsLoad) << report["ads"].dump();
    }
}

TEST_F(BootRun, KeysFocusAndTypingReachTheGameAsAPlayersDo) {
    // Level 1 with the right-hand button held into the spikes (a death about 3 s in), but the focus is
    // lost at 20 and comes back at 40: the held button is let go and nobody dies. Escape at 250 (the
    // back key) leaves for the lobby; there " 7 " typed into the tester box and applied makes Play open
    // level 7. The tester box is shown by content (a copy whose lobby leaves it up).
    const auto content = scratch_.path() / "content";
    std::filesystem::copy(GREMBLE_SOURCE_DIR "/content", content, std::filesystem::copy_options::recursive);
    const auto lobby = content / "scenes" / "LobbyScene.json";
    std::string scene = replay_test::ReadFile(lobby);
    const std::string hides = "\"tester_container\": \"@tester\", ";
    ASSERT_NE(scene.find(hides), std::string::npos);
    scene.erase(scene.find(hides), hides.size());
    scratch_.Write("content/scenes/LobbyScene.json", scene);
    const char* script =
        "700 tap btn_play\n@level 1\n1 right down\n20 focus lost\n40 focus gained\n250 key escape down\n"
        "251 key escape up\n450 type field_level \" 7 \"\n460 tap btn_apply\n470 tap btn_play\n";
    const auto report = Run(script, 1400, kNoFill, "GREMBLE_CONTENT_DIR=" + content.string());
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["deathCounter"], 3) << "no death: losing the focus let go of the button";
    const auto transitions = Transitions(report);
    ASSERT_GE(transitions.size(), 5u) << report["transitions"].dump();
    // The level's section counts from 1 s after its screen starts to open; the key goes down in the
    // section's frame 251 and the home it asks for closes the screen in the next.
    const long long opened = report["transitions"][2]["frame"].get<long long>() + 60;
    EXPECT_EQ(transitions[3], std::to_string(opened + 251) + " close LobbyScene") << "Escape went home";
    EXPECT_EQ(Events(report, "start_level_"),
              (std::vector<std::string>{"analytics:start_level_1", "analytics:start_level_7"}));
    EXPECT_EQ(report["currentLevel"], 7);
}

TEST_F(BootRun, AStepThatCannotBeDoneStillWritesTheReportWithTheStep) {
    // Retry is not on screen in a level that has not failed: a check that something is absent stops
    // there with exit 3, and keeps everything recorded up to that frame.
    const auto report = scratch_.path() / "report.json";
    const auto o = RunGremble("--headless --from-boot --services-profile " + std::string(kNoFill) + " --frames 2000" +
                                  " --report " + report.string() + " --inputs " +
                                  scratch_.Write("absent.txt", "# into level 1\n700 tap btn_play\n@level 1\n"
                                                               "10 right down\n30 tap btn_retry\n"),
                              scratch_.path());
    EXPECT_EQ(o.status, 3);
    EXPECT_NE(o.err.find("absent.txt:5: frame "), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(": no active button named 'btn_retry'"), std::string::npos) << o.err;
    ASSERT_TRUE(std::filesystem::exists(report));
    const auto j = nlohmann::json::parse(replay_test::ReadFile(report));
    ASSERT_TRUE(j["failedStep"].is_object()) << j.dump();
    EXPECT_EQ(j["failedStep"]["line"], 5);
    EXPECT_EQ(j["failedStep"]["reason"], "no active button named 'btn_retry'");
    EXPECT_EQ(j["frames"], j["failedStep"]["frame"]) << "the run stops at the step";
    EXPECT_EQ(j["scene"], "MainScene");
    EXPECT_EQ(Events(j, "start_level_"), std::vector<std::string>{"analytics:start_level_1"})
        << "the record up to the step is kept";
}

TEST_F(BootRun, TheReportListsTheTextsAndPanelsThePlayerReads) {
    // Each case: the texts that must appear in this order ("<element>=<text>", an empty text for one
    // going away) and the panel that comes up, at the frame the screen opens on it (0: none).
    const std::string solution20 = replay_test::kSolutions + "Level/Level_20.txt";
    if (!std::filesystem::exists(solution20)) GTEST_SKIP() << "no solution of level 20 in this tree";
    const struct {
        const char* what;
        std::string stored;  // preferences.json, or empty for a new game
        std::string script;
        int frames;
        std::vector<std::string> texts;
        const char* panel;
    } cases[] = {
        {"a death on level 1",
         "",
         "700 tap btn_play\n@level 1\n1 right down\n",
         1100,
         {"obj_loading/txt_loading=Loading ", "obj_loading/txt_loading=", "btn_play/Text=PLAY",
          "SafeArea/txt_level=LEVEL 1", "Panel/Title=YOU DIED", "Panel/TriesLabel=TRIES LEFT",
          "Panel/txt_tryCount=2"},
         "failed"},
        {"the skip with no rewarded video",
         "",
         "700 tap btn_play\n@level 1\n10 tap btn_skip\n",
         1100,
         {"SafeArea/txt_level=LEVEL 1", "Container/txtTooltip=No ads available", "Container/txtTooltip="},
         nullptr},
        {"the ending",
         R"({"#level": 20, "#die": 3, "#new_game": 1})",
         "700 tap btn_play\n@level 20\n" + replay_test::ReadFile(solution20),
         2400,
         {"SafeArea/txt_level=LEVEL 20", "Panel/Title=WELL DONE!", "Panel/txt_ending=0 DEATHS"},
         "ending"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto data = scratch_.path() / "data";
        std::filesystem::remove_all(data);
        if (!c.stored.empty()) scratch_.Write("data/preferences.json", c.stored);
        const auto o = RunGremble("--headless --from-boot --services-profile " + std::string(kNoFill) +
                                      " --data-dir " + data.string() + " --frames " + std::to_string(c.frames) +
                                      " --inputs " + scratch_.Write("boot.txt", c.script),
                                  scratch_.path());
        ASSERT_EQ(o.status, 0) << o.err;
        const auto report = nlohmann::json::parse(o.out);
        std::vector<std::string> texts;
        for (const auto& t : report["texts"])
            texts.push_back(t["element"].get<std::string>() + "=" + t["text"].get<std::string>());
        auto at = texts.begin();
        for (const std::string& want : c.texts) {
            at = std::find(at, texts.end(), want);
            ASSERT_NE(at, texts.end()) << want << " in order, in " << report["texts"].dump();
        }
        const auto& panels = report["panels"];
        if (!c.panel) {
            EXPECT_TRUE(panels.empty()) << panels.dump();
            continue;
        }
        ASSERT_EQ(panels.size(), 1u) << panels.dump();
        EXPECT_EQ(panels[0]["panel"], c.panel);
        EXPECT_EQ(panels[0]["up"], true);
        EXPECT_EQ(panels[0]["frame"], report["transitions"].back()["frame"]) << "as the screen opens on it";
    }
}

TEST_F(BootRun, TheBackKeyClosesTheResetConfirmationThenTheSettings) {
    // The settings opened in the lobby, then its reset confirmation: each press of the back key
    // closes the top one ("back" and "escape" are the same key).
    const auto report = Run("700 tap btn_setting\n720 tap btn_reset\n740 key back down\n741 key back up\n"
                            "760 key escape down\n761 key escape up\n",
                            800);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(Panels(report, true), (std::vector<std::string>{"700 settings up", "720 reset_confirmation up",
                                                "740 reset_confirmation down", "760 settings down"}));
}

TEST_F(BootRun, TheDirectionKeysHoldTheLevelsButtonsAsTheWindowsKeysDo) {
    // Level 1 walked into its spikes with the right-hand button, then with the right arrow key.
    std::vector<std::string> runs[2];
    int i = 0;
    for (const char* hold : {"1 right down\n", "1 key right down\n"}) {
        SCOPED_TRACE(hold);
        const auto report = Run(std::string("700 tap btn_play\n@level 1\n") + hold, 1100);
        ASSERT_TRUE(report.is_object());
        EXPECT_EQ(report["deathCounter"], 2) << "one death";
        runs[i++] = Transitions(report);
    }
    EXPECT_EQ(runs[0], runs[1]) << "the key dies where the button does";
}

TEST_F(BootRun, TheTestAdsCloseButtonEndsTheAdWhenTapped) {
    // The second launch shows the app-open ad at 165 for 5 s; the close button tapped at 200 ends it
    // there, and the lobby comes 0.1 s later.
    const std::string data = (scratch_.path() / "data").string();
    ASSERT_EQ(RunGremble("--headless --from-boot --data-dir " + data + " --frames 100", scratch_.path()).status, 0);
    const auto o = RunGremble("--headless --from-boot --data-dir " + data + " --frames 400 --inputs " +
                                  scratch_.Write("close.txt", "200 tap btn_close\n"),
                              scratch_.path());
    ASSERT_EQ(o.status, 0) << o.err;
    const auto report = nlohmann::json::parse(o.out);
    std::vector<std::string> steps;
    for (const auto& ad : report["ads"])
        if (ad["ad"] == "app_open")
            steps.push_back(std::to_string(ad["frame"].get<long long>()) + " " + ad["step"].get<std::string>());
    ASSERT_GE(steps.size(), 2u) << report["ads"].dump();
    EXPECT_EQ(steps.back(), "200 closed") << report["ads"].dump();
    EXPECT_EQ(Panels(report), (std::vector<std::string>{"full_screen_ad up", "full_screen_ad down"}));
    ASSERT_FALSE(report["transitions"].empty());
    EXPECT_EQ(report["transitions"][0]["scene"], "LobbyScene");
    EXPECT_LT(report["transitions"][0]["frame"], 220);
}

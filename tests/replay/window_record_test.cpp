// Recording in the real window under Xvfb: keys sent with xdotool press the hold buttons, the game
// writes them as an input script, and the script played headless ends the same way, in the same
// frame give or take one.
//
// Skipped when Xvfb or xdotool is not installed.
#include <string.h>

#include <chrono>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/run_gremble.h"
#include "tests/support/xvfb.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testing_support;

}  // namespace

TEST(WindowRecording, ARecordingReplaysHeadlessToTheSameEnd) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
    const fs::path dir = fs::temp_directory_path() / ("gremble_record_" + std::to_string(getpid()));
    fs::create_directories(dir);
    pid_t xvfb = 0;
    const std::string display = StartXvfb(xvfb);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";

    const fs::path record = dir / "recorded.txt", live = dir / "live.json";
    const pid_t game = Spawn({GREMBLE_BINARY, "--level", "TestLevel/Spike", "--record", record.string(), "--report",
                              live.string(), "--data-dir", (dir / "data").string()},
                             {{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
    const std::string window = WaitForGameWindow(display);
    EXPECT_FALSE(window.empty()) << "the window did not appear";
    // The pointer's window takes the keys. Run right, hop once on the way, and run on into the spike.
    Shell(display, "xdotool mousemove --window " + window + " 270 300");
    Shell(display, "xdotool keydown Right");
    std::this_thread::sleep_for(500ms);
    Shell(display, "xdotool keydown space");
    std::this_thread::sleep_for(200ms);
    Shell(display, "xdotool keyup space");
    const int liveStatus = WaitExit(game, 20000ms);
    Shell(display, "xdotool keyup Right");
    Stop(xvfb);
    ASSERT_GE(liveStatus, 0) << "the window did not close after the finish";

    const std::string script = replay_test::ReadFile(record);
    EXPECT_NE(script.find("right down"), std::string::npos) << script;
    EXPECT_NE(script.find("jump down"), std::string::npos) << script;
    const auto replay = replay_test::RunGremble("--headless --level TestLevel/Spike --inputs " + record.string(), dir);
    EXPECT_EQ(replay.status, liveStatus) << replay.err;
    const auto a = nlohmann::json::parse(replay_test::ReadFile(live));
    const auto b = nlohmann::json::parse(replay.out);
    EXPECT_EQ(a["result"], b["result"]);
    ASSERT_TRUE(a["finish"].is_object() && b["finish"].is_object()) << a.dump() << "\n" << b.dump();
    EXPECT_LE(std::abs(a["finish"]["frame"].get<int>() - b["finish"]["frame"].get<int>()), 1);
    fs::remove_all(dir);
}

// SIGTERM or SIGINT in the middle of a level ends the window as closing it does: exit status 2 (no
// finish), the recording and the report written, the preferences saved.
TEST(WindowRecording, ASignalMidLevelEndsCleanlyAndKeepsWhatWasPlayed) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        replay_test::ScratchDir dir;
        pid_t xvfb = 0;
        const std::string display = StartXvfb(xvfb);
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        const fs::path record = dir.path() / "recorded.txt", report = dir.path() / "report.json",
                       data = dir.path() / "data";
        const pid_t game = Spawn({GREMBLE_BINARY, "--level", "TestLevel/Combined", "--record", record.string(),
                                  "--report", report.string(), "--data-dir", data.string()},
                                 {{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
        const std::string window = WaitForGameWindow(display);
        EXPECT_FALSE(window.empty()) << "the window did not appear";
        Shell(display, "xdotool mousemove --window " + window + " 270 300 keydown Right");
        std::this_thread::sleep_for(300ms);
        Shell(display, "xdotool keyup Right");
        std::this_thread::sleep_for(100ms);
        kill(game, signal);
        EXPECT_EQ(WaitExit(game, 5000ms), 2) << "neither a win nor a death";
        Stop(xvfb);
        EXPECT_NE(replay_test::ReadFile(record).find("right down"), std::string::npos) << "the recording is written";
        const auto j = nlohmann::json::parse(replay_test::ReadFile(report), nullptr, false);
        EXPECT_EQ(j.value("result", ""), "none") << replay_test::ReadFile(report);
        EXPECT_TRUE(fs::exists(data / "preferences.json")) << "the preferences are saved";
    }
}

// The focus leaving the window while the mouse holds a button: the game lets go of the button then
// (the window may never see the release), and the recording must say so in that frame, or its replay
// runs on where the window's character stopped.
TEST(WindowRecording, AFocusLossWhileTheMouseHoldsAButtonReplaysToTheSamePlace) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
    replay_test::ScratchDir dir;
    pid_t xvfb = 0;
    const std::string display = StartXvfb(xvfb);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    const fs::path record = dir.path() / "recorded.txt", live = dir.path() / "live.json", state = dir.path() / "state";
    const pid_t game = Spawn({GREMBLE_BINARY, "--level", "1", "--record", record.string(), "--report", live.string(),
                              "--data-dir", (dir.path() / "data").string(), "--state-file", state.string()},
                             {{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
    const std::string window = WaitForGameWindow(display);
    ASSERT_FALSE(window.empty()) << "the window did not appear";
    for (int i = 0; i < 2000 && !fs::exists(state); ++i) std::this_thread::sleep_for(10ms);
    auto shown = RequestState(game, state);
    std::istringstream rect(shown["btn_right"]), size(shown["window"]);
    float x = 0, y = 0, w = 0, h = 0, windowHeight = 0, windowWidth = 0;
    rect >> x >> y >> w >> h;
    size >> windowWidth >> windowHeight;
    ASSERT_GT(w, 0) << "no right button in the state file";
    // The state's rectangles count from the lower left; the pointer's from the upper left.
    const std::string at = std::to_string(int(x + w / 2)) + " " + std::to_string(int(windowHeight - (y + h / 2)));
    Shell(display, "xdotool mousemove --window " + window + " " + at + " mousedown 1");
    std::this_thread::sleep_for(600ms);
    Shell(display, "xdotool search --maxdepth 0 --name '' windowfocus");  // the root window takes the focus
    std::this_thread::sleep_for(800ms);
    Shell(display, "xdotool mouseup 1");
    std::this_thread::sleep_for(300ms);
    kill(game, SIGTERM);
    EXPECT_EQ(WaitExit(game, 5000ms), 2) << "stopped before the finish";
    Stop(xvfb);

    const auto a = nlohmann::json::parse(replay_test::ReadFile(live), nullptr, false);
    ASSERT_TRUE(a.is_object()) << replay_test::ReadFile(live);
    const std::string script = replay_test::ReadFile(record);
    const auto replay = replay_test::RunGremble("--headless --level 1 --inputs " + record.string() + " --frames " +
                                                    std::to_string(a["frames"].get<long long>()),
                                                dir.path());
    const auto b = nlohmann::json::parse(replay.out, nullptr, false);
    ASSERT_TRUE(b.is_object()) << replay.err;
    EXPECT_EQ(b["frames"], a["frames"]);
    EXPECT_GT(a["position"]["x"].get<double>(), -1.9) << "the held button moved the character";
    EXPECT_EQ(b["position"], a["position"]) << script;
}

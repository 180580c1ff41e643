// The real window under Xvfb: start the game, hold the right-hand button with xdotool (and, apart,
// the right arrow key) and see the character move, through the state file the game writes on SIGUSR1.
//
// Skipped when Xvfb or xdotool is not installed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/xvfb.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testing_support;

struct XvfbGame : testing::Test {
    pid_t xvfb = 0, game = 0;
    std::string display;
    fs::path state;

    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
        display = StartXvfb(xvfb);
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        state = fs::temp_directory_path() / ("gremble_state_" + std::to_string(getpid()));
        fs::remove(state);
        game = Spawn({GREMBLE_BINARY, "--scene", "demo", "--state-file", state.string()},
                     {{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
        const std::string id = Shell(display, "timeout 20 xdotool search --sync --onlyvisible --name 'Gremble Trap' | head -n1");
        window = id.substr(0, id.find('\n'));
        ASSERT_FALSE(window.empty()) << "the window did not appear";
        // The first state comes after the first frame: the game is playing.
        for (int i = 0; i < 2000 && !fs::exists(state); ++i) std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(fs::exists(state)) << "no first state file";
    }
    void TearDown() override {
        Stop(game);
        Stop(xvfb);
        fs::remove(state);
    }

    // Asks the game for its state and waits for a file written after the request.
    std::map<std::string, std::string> State() { return RequestState(game, state); }
    // The first state in which `ready` holds of the character's x (the last one read when none did).
    template <class Ready>
    std::map<std::string, std::string> StateWhenX(Ready ready) {
        return StateWhen(game, state, [&](const std::map<std::string, std::string>& s) {
            const auto x = s.find("x");
            return x != s.end() && ready(std::stod(x->second));
        });
    }

    std::string window;
};

}  // namespace

TEST_F(XvfbGame, HoldingTheRightButtonMovesTheCharacterRight) {
    auto before = State();
    ASSERT_TRUE(before.count("x")) << "no state file";
    std::istringstream button(before["right_button"]);
    int bx = 0, by = 0;
    button >> bx >> by;
    Shell(display, "xdotool mousemove --window " + window + " " + std::to_string(bx) + " " + std::to_string(by) + " mousedown 1");
    const double from = std::stod(before["x"]);
    auto during = StateWhenX([&](double x) { return x > from + 0.5; });
    Shell(display, "xdotool mouseup 1");
    ASSERT_TRUE(during.count("x")) << "no state file";
    EXPECT_GT(std::stod(during["x"]), from + 0.5) << "moving while held";
    EXPECT_EQ(during["facing"], "right");
    // Released: the character comes to rest (the same x in two frames) where it let go or further on.
    Unchanged still("x");
    bool rested = false;
    const auto after = StateWhen(game, state, [&](const std::map<std::string, std::string>& s) { return rested = still(s); });
    EXPECT_TRUE(rested) << "released: the character stands";
    ASSERT_TRUE(after.count("x")) << "no state file";
    EXPECT_GE(std::stod(after.at("x")), std::stod(during["x"]));
}

TEST_F(XvfbGame, HoldingTheLeftKeyMovesTheCharacterLeft) {
    auto before = State();
    ASSERT_TRUE(before.count("x")) << "no state file";
    Shell(display, "xdotool mousemove --window " + window + " 270 300");  // the pointer's window takes keys
    Shell(display, "xdotool keydown Left");
    const double from = std::stod(before["x"]);
    auto during = StateWhenX([&](double x) { return x < from - 0.3; });
    Shell(display, "xdotool keyup Left");
    ASSERT_TRUE(during.count("x")) << "no state file";
    EXPECT_LT(std::stod(during["x"]), from - 0.3);
    EXPECT_EQ(during["facing"], "left");
}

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

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool OnPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

pid_t Spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env) {
    pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Runs a shell command with DISPLAY set; its standard output.
std::string Shell(const std::string& display, const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(("DISPLAY=" + display + " " + cmd).c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

struct XvfbGame : testing::Test {
    pid_t xvfb = 0, game = 0;
    std::string display;
    fs::path state;

    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
        // Xvfb picks a free display number and writes it to the pipe.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x1024x24", "-nolisten", "tcp"}, {});
        close(fds[1]);
        char buf[32] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        ASSERT_GT(n, 0) << "Xvfb did not start";
        display = ":" + std::string(buf, std::size_t(n)).substr(0, std::string(buf).find('\n'));
        state = fs::temp_directory_path() / ("gremble_state_" + std::to_string(getpid()));
        fs::remove(state);
        game = Spawn({GREMBLE_BINARY, "--state-file", state.string()},
                     {{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
        const std::string id = Shell(display, "timeout 20 xdotool search --sync --onlyvisible --name 'Gremble Trap' | head -n1");
        window = id.substr(0, id.find('\n'));
        ASSERT_FALSE(window.empty()) << "the window did not appear";
        // The first state comes after the first frame; only then does the game listen for SIGUSR1.
        for (int i = 0; i < 2000 && !fs::exists(state); ++i) std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(fs::exists(state)) << "no first state file";
    }
    void TearDown() override {
        Stop(game);
        Stop(xvfb);
        fs::remove(state);
    }

    // Asks the game for its state and waits for a file written after the request.
    std::map<std::string, std::string> State() {
        fs::remove(state);
        kill(game, SIGUSR1);
        for (int i = 0; i < 200 && !fs::exists(state); ++i) std::this_thread::sleep_for(10ms);
        std::map<std::string, std::string> out;
        std::ifstream in(state);
        std::string line;
        while (std::getline(in, line)) {
            const auto space = line.find(' ');
            if (space != std::string::npos) out[line.substr(0, space)] = line.substr(space + 1);
        }
        return out;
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
    std::this_thread::sleep_for(600ms);
    auto during = State();
    Shell(display, "xdotool mouseup 1");
    std::this_thread::sleep_for(200ms);
    auto after = State();
    EXPECT_GT(std::stod(during["x"]), std::stod(before["x"]) + 0.5) << "moving while held";
    EXPECT_EQ(during["facing"], "right");
    const double stopped = std::stod(after["x"]);
    std::this_thread::sleep_for(200ms);
    EXPECT_DOUBLE_EQ(std::stod(State()["x"]), stopped) << "released: the character stands";
}

TEST_F(XvfbGame, HoldingTheLeftKeyMovesTheCharacterLeft) {
    auto before = State();
    ASSERT_TRUE(before.count("x")) << "no state file";
    Shell(display, "xdotool mousemove --window " + window + " 270 300");  // the pointer's window takes keys
    Shell(display, "xdotool keydown Left");
    std::this_thread::sleep_for(400ms);
    auto during = State();
    Shell(display, "xdotool keyup Left");
    EXPECT_LT(std::stod(during["x"]), std::stod(before["x"]) - 0.3);
    EXPECT_EQ(during["facing"], "left");
}

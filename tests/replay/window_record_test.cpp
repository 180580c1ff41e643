// Recording in the real window under Xvfb: keys sent with xdotool press the hold buttons, the game
// writes them as an input script, and the script played headless ends the same way, in the same
// frame give or take one.
//
// Skipped when Xvfb or xdotool is not installed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "run_gremble.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool OnPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

pid_t Spawn(std::vector<std::string> argv, const std::string& display) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (!display.empty()) {
            setenv("DISPLAY", display.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

std::string Shell(const std::string& display, const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(("DISPLAY=" + display + " " + cmd).c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

// The exit status, or -1 when the process did not end within `limit`.
int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    for (auto waited = 0ms; waited < limit; waited += 20ms) {
        int raw = 0;
        if (waitpid(pid, &raw, WNOHANG) == pid) return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::this_thread::sleep_for(20ms);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return -1;
}

}  // namespace

TEST(WindowRecording, ARecordingReplaysHeadlessToTheSameEnd) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
    const fs::path dir = fs::temp_directory_path() / ("gremble_record_" + std::to_string(getpid()));
    fs::create_directories(dir);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x1024x24", "-nolisten", "tcp"}, "");
    close(fds[1]);
    char buf[32] = {};
    const ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    ASSERT_GT(n, 0) << "Xvfb did not start";
    const std::string display = ":" + std::string(buf, std::size_t(n)).substr(0, std::string(buf).find('\n'));

    const fs::path record = dir / "recorded.txt", live = dir / "live.json";
    const pid_t game = Spawn({GREMBLE_BINARY, "--level", "TestLevel/Spike", "--record", record.string(), "--report",
                              live.string(), "--data-dir", (dir / "data").string()},
                             display);
    const std::string id = Shell(display, "timeout 20 xdotool search --sync --onlyvisible --name 'Gremble Trap' | head -n1");
    const std::string window = id.substr(0, id.find('\n'));
    EXPECT_FALSE(window.empty()) << "the window did not appear";
    // The pointer's window takes the keys. Run right, hop once on the way, and run on into the spike.
    Shell(display, "xdotool mousemove --window " + window + " 270 300");
    Shell(display, "xdotool keydown Right");
    std::this_thread::sleep_for(500ms);
    Shell(display, "xdotool keydown space");
    std::this_thread::sleep_for(200ms);
    Shell(display, "xdotool keyup space");
    const int liveStatus = WaitFor(game, 20000ms);
    Shell(display, "xdotool keyup Right");
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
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

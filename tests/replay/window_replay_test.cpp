// Recorded solutions replayed in the real window under Xvfb on a loaded machine: every core busy, the
// windows of three levels open at once on one display, and the focus handed from one to the next while
// they play, as on a desktop where other windows come and go. Each replay ends as its headless replay
// does: the same exit status, result, finish frame and place.
//
// Skipped when Xvfb or xdotool is not installed.
#include <sys/wait.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cpu_load.h"
#include "tests/support/run_gremble.h"
#include "tests/support/xvfb.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testing_support;

// Short solutions with different traps, so the three windows play at the same time.
constexpr int kLevels[] = {1, 5, 10};
constexpr auto kPlayLimit = 90s;

struct WindowRun {
    int level = 0;
    pid_t pid = 0;
    int status = -1;  // -1 while it runs, or when it was killed
    fs::path report;
};

std::string Solution(int level) { return replay_test::kSolutions + "Level/Level_" + std::to_string(level) + ".txt"; }

// The visible game windows' ids, in the order X lists them.
std::vector<std::string> GameWindows(const std::string& display) {
    std::istringstream ids(Shell(display, "xdotool search --onlyvisible --name 'Gremble Trap' 2>/dev/null"));
    std::vector<std::string> out;
    for (std::string id; std::getline(ids, id);)
        if (!id.empty()) out.push_back(id);
    return out;
}

// True once every run has ended (its status taken).
bool AllEnded(std::vector<WindowRun>& runs) {
    bool all = true;
    for (WindowRun& r : runs) {
        if (r.pid == 0) continue;
        int raw = 0;
        if (waitpid(r.pid, &raw, WNOHANG) == r.pid) {
            r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            r.pid = 0;
        } else {
            all = false;
        }
    }
    return all;
}

}  // namespace

TEST(WindowReplay, SolutionsEndInTheWindowAsHeadlessUnderLoadWhileTheFocusMoves) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
    replay_test::ScratchDir dir;
    std::vector<nlohmann::json> headless;
    std::vector<int> headlessStatus;
    for (const int level : kLevels) {
        const auto run = replay_test::RunGremble(
            "--headless --level " + std::to_string(level) + " --inputs " + Solution(level), dir.path());
        headlessStatus.push_back(run.status);
        headless.push_back(nlohmann::json::parse(run.out, nullptr, false));
    }

    pid_t xvfb = 0;
    const std::string display = StartXvfb(xvfb);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    std::vector<WindowRun> runs;
    {
        CpuLoad load;
        for (const int level : kLevels) {
            WindowRun r;
            r.level = level;
            r.report = dir.path() / ("window_" + std::to_string(level) + ".json");
            const fs::path data = dir.path() / ("data_" + std::to_string(level));
            r.pid = Spawn({GREMBLE_BINARY, "--level", std::to_string(level), "--inputs", Solution(level), "--report",
                           r.report.string(), "--data-dir", data.string()},
                          {{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}}, true);
            runs.push_back(r);
            std::this_thread::sleep_for(700ms);  // each new window takes the focus from those open
        }
        // Hand the focus round the windows until all have closed.
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t turn = 0; !AllEnded(runs); ++turn) {
            if (std::chrono::steady_clock::now() - start > kPlayLimit) break;
            if (const auto windows = GameWindows(display); !windows.empty())
                Shell(display, "xdotool windowfocus " + windows[turn % windows.size()] + " 2>/dev/null");
            std::this_thread::sleep_for(300ms);
        }
    }
    for (WindowRun& r : runs) Stop(r.pid);
    Stop(xvfb);

    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(runs[i].level));
        const nlohmann::json& want = headless[i];
        ASSERT_TRUE(want.is_object()) << "no headless report";
        EXPECT_EQ(want["result"], "win") << "the recorded solution wins headless";
        const auto got = nlohmann::json::parse(replay_test::ReadFile(runs[i].report), nullptr, false);
        ASSERT_TRUE(got.is_object()) << "no window report";
        EXPECT_EQ(runs[i].status, headlessStatus[i]);
        EXPECT_EQ(got["result"], want["result"]);
        EXPECT_EQ(got["finish"], want["finish"]) << "the frame and time of the finish";
        EXPECT_EQ(got["position"], want["position"]);
        EXPECT_EQ(got["deaths"], want["deaths"]);
    }
}

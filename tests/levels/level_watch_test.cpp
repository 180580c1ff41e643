// `gremble --level N --watch` in the real window under Xvfb, on a copy of the content: a broken level
// file is reported on stderr and on screen while the last good version keeps running, and a good
// edit is swapped in with the character where it stood.
//
// Skipped when Xvfb or xdotool is not installed.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "app/replay/png_file.h"

#include "tests/support/run_gremble.h"
#include "tests/support/xvfb.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testing_support;

// Pixels of the watch's error lines (a deep red) in the top quarter of the picture.
int ErrorPixels(const fs::path& png) {
    engine::art::Image picture;
    if (!Replay::ReadPng(png.string(), picture)) return -1;
    int count = 0;
    for (int y = 0; y < picture.height / 4; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.at(x, y);
            count += p[0] > 150 && p[1] < 50 && p[2] < 70;
        }
    return count;
}

// Waits up to `limit` for `text` in the file.
bool Eventually(const fs::path& file, const std::string& text, std::chrono::milliseconds limit = 4000ms) {
    for (auto waited = 0ms; waited < limit; waited += 50ms) {
        if (replay_test::ReadFile(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

std::size_t Count(const fs::path& file, const std::string& text) {
    const std::string all = replay_test::ReadFile(file);
    std::size_t n = 0;
    for (auto p = all.find(text); p != std::string::npos; p = all.find(text, p + 1)) ++n;
    return n;
}

double CharacterX(const std::map<std::string, std::string>& state) {
    const auto it = state.find("character");
    return it == state.end() ? -1e9 : std::stod(it->second);
}

}  // namespace

TEST(LevelWatch, ABrokenFileIsShownAndAGoodEditIsSwappedInWhereTheCharacterStands) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
    replay_test::ScratchDir dir;
    const fs::path content = dir.path() / "content", level = content / "resources/Level/Level_1.json";
    fs::copy(GREMBLE_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    const std::string good = replay_test::ReadFile(level);
    pid_t xvfb = 0;
    const std::string display = StartXvfb(xvfb);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";

    const fs::path err = dir.path() / "stderr.txt", state = dir.path() / "state.txt";
    const pid_t game = Spawn({"sh", "-c",
                              std::string("exec ") + GREMBLE_BINARY + " --level 1 --watch --data-dir " +
                                  (dir.path() / "data").string() + " --state-file " + state.string() + " 2>" +
                                  err.string()},
                             {{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"},
                              {"GREMBLE_CONTENT_DIR", content.string()}});
    const std::string id = Shell(display, "timeout 20 xdotool search --sync --onlyvisible --name 'Gremble Trap' | head -n1");
    const std::string window = id.substr(0, id.find('\n'));
    ASSERT_FALSE(window.empty()) << "the window did not appear";
    // The first state comes after the first frame: the game is playing.
    ASSERT_TRUE(Eventually(state, "frame", 20000ms)) << "no first state\n" << replay_test::ReadFile(err);
    Shell(display, "xdotool mousemove --window " + window + " 270 300");
    // Walk right until the character is on its way (however slowly the build starts), then stand.
    Shell(display, "xdotool keydown Right");
    for (int i = 0; i < 100; ++i) {
        const auto now = RequestState(game, state);
        if (now.empty() || CharacterX(now) > -1.5) break;  // empty: the game is gone
        std::this_thread::sleep_for(50ms);
    }
    Shell(display, "xdotool keyup Right");
    std::this_thread::sleep_for(300ms);
    const auto before = RequestState(game, state);
    const double standing = CharacterX(before);
    EXPECT_GT(standing, -1.5) << "the character walked from its start at -2";
    EXPECT_EQ(ErrorPixels(state.string() + ".png"), 0);

    std::ofstream(level, std::ios::trunc) << "{ \"objectz\": [] }\n";
    EXPECT_TRUE(Eventually(err, "the last good version keeps running")) << replay_test::ReadFile(err);
    EXPECT_NE(replay_test::ReadFile(err).find("Level_1.json"), std::string::npos) << "the message names the file";
    std::this_thread::sleep_for(200ms);
    const auto broken = RequestState(game, state);
    EXPECT_GT(std::stoll(broken.at("frame")), std::stoll(before.at("frame"))) << "still running";
    EXPECT_NEAR(CharacterX(broken), standing, 0.05) << "the last good version goes on as it was";
    EXPECT_GT(ErrorPixels(state.string() + ".png"), 50) << "the error is on screen";

    // A good edit again (the file as it was, with a comment-free blank line more).
    std::ofstream(level, std::ios::trunc) << good << "\n";
    for (int i = 0; i < 80 && Count(err, "again") < 2; ++i) std::this_thread::sleep_for(50ms);
    EXPECT_EQ(Count(err, "again"), 2u) << replay_test::ReadFile(err);
    std::this_thread::sleep_for(300ms);
    const auto fixed = RequestState(game, state);
    EXPECT_NEAR(CharacterX(fixed), standing, 0.05) << "swapped in with the character where it stood";
    EXPECT_EQ(ErrorPixels(state.string() + ".png"), 0) << "the error is gone";
    Stop(game);
    Stop(xvfb);
}

// `gremble --level N --watch` in the real window under Xvfb, on a copy of the content: a broken level
// file is reported on stderr and on screen (below the top bar's buttons, broken at words) while the
// last good version keeps running, and a good edit is swapped in with the character where it stood.
//
// Skipped when Xvfb or xdotool is not installed.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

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

// `gremble --level 1 --watch` on its own virtual display, on a copy of the content.
class WatchWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
        fs::copy(GREMBLE_SOURCE_DIR "/content", content, fs::copy_options::recursive);
        good = replay_test::ReadFile(level);
        display = StartXvfb(xvfb);
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        game = Spawn({"sh", "-c",
                      std::string("exec ") + GREMBLE_BINARY + " --level 1 --watch --data-dir " +
                          (dir.path() / "data").string() + " --state-file " + state.string() + " 2>" + err.string()},
                     {{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"},
                      {"GREMBLE_CONTENT_DIR", content.string()}});
        const std::string id =
            Shell(display, "timeout 20 xdotool search --sync --onlyvisible --name 'Gremble Trap' | head -n1");
        window = id.substr(0, id.find('\n'));
        ASSERT_FALSE(window.empty()) << "the window did not appear";
        // The first state comes after the first frame: the game is playing.
        ASSERT_TRUE(Eventually(state, "frame", 20000ms)) << "no first state\n" << replay_test::ReadFile(err);
    }
    void TearDown() override {
        Stop(game);
        Stop(xvfb);
    }

    replay_test::ScratchDir dir;
    const fs::path content = dir.path() / "content", level = content / "resources/Level/Level_1.json";
    const fs::path err = dir.path() / "stderr.txt", state = dir.path() / "state.txt";
    std::string good, display, window;
    pid_t xvfb = 0, game = 0;
};

}  // namespace

TEST_F(WatchWindow, ABrokenFileIsShownAndAGoodEditIsSwappedInWhereTheCharacterStands) {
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
}

// A load error long enough for several lines: it is broken at spaces, never inside a word, and drawn
// below the top bar's buttons, none of its pixels on them. Kept as docs/window_watch_error.png.
TEST_F(WatchWindow, TheLoadErrorIsWrappedAtWordsBelowTheTopBarsButtons) {
    std::ofstream(level, std::ios::trunc) << R"({"objects": [{"name": "a"}, {"name": 3}]})" << "\n";
    const std::string tail = " (the last good version keeps running)";
    ASSERT_TRUE(Eventually(err, tail)) << replay_test::ReadFile(err);
    const std::string printed = replay_test::ReadFile(err);
    const std::string head = "gremble: watch: ";
    const std::size_t end = printed.find(tail), from = printed.rfind(head, end) + head.size();
    const std::string message = printed.substr(from, end - from);

    std::map<std::string, std::string> shown;
    for (int i = 0; i < 100 && !shown.count("watch_error_2"); ++i) {
        shown = RequestState(game, state);
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(shown.count("watch_error_2")) << "the message takes more than one line: " << message;
    struct Line {
        float x, y, width, height;
        std::string text;
    };
    std::vector<Line> lines;
    std::string joined;
    for (int i = 1; shown.count("watch_error_" + std::to_string(i)); ++i) {
        Line l;
        std::istringstream in(shown.at("watch_error_" + std::to_string(i)));
        in >> l.x >> l.y >> l.width >> l.height >> std::ws;
        std::getline(in, l.text);
        joined += (joined.empty() ? "" : " ") + l.text;
        lines.push_back(l);
    }
    EXPECT_EQ(joined, message) << "the lines break only at spaces";

    // The buttons' lowest edge, pixels from the bottom; the error's pixels all lie below it.
    float buttonsBottom = 1e9f;
    std::vector<std::array<float, 4>> buttons;
    for (const char* key : {"btn_home", "btn_quit", "btn_skip"}) {
        ASSERT_TRUE(shown.count(key)) << key;
        std::array<float, 4> b{};
        std::istringstream(shown.at(key)) >> b[0] >> b[1] >> b[2] >> b[3];
        buttonsBottom = std::min(buttonsBottom, b[1]);
        buttons.push_back(b);
    }
    for (const Line& l : lines) EXPECT_LE(l.y + l.height, buttonsBottom) << "'" << l.text << "' under the top bar's buttons";
    engine::art::Image picture;
    ASSERT_TRUE(Replay::ReadPng(state.string() + ".png", picture));
    int red = 0, onButtons = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.at(x, y);
            if (!(p[0] > 150 && p[1] < 50 && p[2] < 70)) continue;
            ++red;
            const float up = float(picture.height - 1 - y);  // from the bottom, as the state counts
            for (const auto& b : buttons)
                onButtons += float(x) >= b[0] && float(x) < b[0] + b[2] && up >= b[1] && up < b[1] + b[3];
        }
    EXPECT_GT(red, 50) << "the error is on screen";
    EXPECT_EQ(onButtons, 0) << "error pixels on the top bar's buttons";
    const fs::path kept = GREMBLE_SOURCE_DIR "/docs/window_watch_error.png";
    if (const char* update = std::getenv("GREMBLE_UPDATE_DOCS"); update && std::string(update) == "1")
        fs::copy_file(state.string() + ".png", kept, fs::copy_options::overwrite_existing);
    EXPECT_TRUE(fs::exists(kept));
}

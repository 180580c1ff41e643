// The level's window under Xvfb at three sizes: 540 × 960 (as it opens), 960 × 540 (resized), and
// the 1280 × 1024 screen (F11, fullscreen), then F11 again. Each time the game's own frame (the state
// file's PNG) is probed: the character's pink body is on screen near where the game says it is, no
// button covers it, and the buttons sit in the lower corners. The second F11 gives back the layout of
// before.
//
// Skipped when Xvfb or xdotool is not installed.
#include <chrono>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "pixel_probe.h"
#include "tests/support/run_gremble.h"
#include "tests/support/xvfb.h"

namespace window_layout {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testing_support;

constexpr engine::Color kArrow{0x2a / 255.0f, 0x23 / 255.0f, 0x40 / 255.0f, 1};  // at each button's centre
constexpr engine::Color kBlack{0, 0, 0, 1};

struct PixelBox {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;  // pixels from the lower-left corner
    bool Overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

PixelBox RectBox(const std::string& values) {
    std::istringstream in(values);
    float x = 0, y = 0, w = 0, h = 0;
    in >> x >> y >> w >> h;
    return {x, y, x + w, y + h};
}

// What one frame shows.
struct Layout {
    int width = 0, height = 0;
    bool fullscreen = false;
    std::string characterScreen, buttons;  // as the game reports them, for comparing layouts
    PixelBox body;                              // the body-coloured pixels near the character
    int bodyPixels = 0;
    PixelBox left, right, jump;
};

Layout Read(const std::map<std::string, std::string>& state, const engine::art::Image& frame) {
    Layout l;
    std::istringstream(state.at("window")) >> l.width >> l.height;
    l.fullscreen = state.at("fullscreen") == "1";
    l.characterScreen = state.at("character_screen");
    l.buttons = state.at("btn_left") + " | " + state.at("btn_right") + " | " + state.at("btn_jump");
    l.left = RectBox(state.at("btn_left"));
    l.right = RectBox(state.at("btn_right"));
    l.jump = RectBox(state.at("btn_jump"));
    float cx = 0, cy = 0;
    std::istringstream(l.characterScreen) >> cx >> cy;
    // The body is under a world unit across; a tenth of the window's height is room enough.
    const int reach = l.height / 10;
    for (int y = std::max(0, int(cy) - reach); y < std::min(frame.height, int(cy) + reach); ++y)
        for (int x = std::max(0, int(cx) - reach); x < std::min(frame.width, int(cx) + reach); ++x)
            if (Near(frame, x, y, testing_support::kCharacterBody, 0.04f)) {
                ++l.bodyPixels;
                l.body = {std::min(l.body.x0, float(x)), std::min(l.body.y0, float(y)), std::max(l.body.x1, float(x + 1)),
                          std::max(l.body.y1, float(y + 1))};
            }
    return l;
}

void ExpectPlayable(const Layout& l, const engine::art::Image& frame) {
    EXPECT_EQ(frame.width, l.width);
    EXPECT_EQ(frame.height, l.height);
    EXPECT_GT(l.bodyPixels, 100) << "the character is drawn where the game says it is";
    for (int x : {1, l.width - 2})
        for (int y : {1, l.height - 2}) EXPECT_FALSE(Near(frame, x, y, kBlack)) << "the view fills the window";
    for (const PixelBox* b : {&l.left, &l.right, &l.jump}) {
        EXPECT_FALSE(b->Overlaps(l.body)) << "a button covers the character";
        EXPECT_LT(b->y0, 0.1f * float(l.height)) << "at the lower edge";
        EXPECT_TRUE(Near(frame, int((b->x0 + b->x1) / 2), int((b->y0 + b->y1) / 2), kArrow)) << "the button is drawn";
    }
    EXPECT_LT(l.left.x0, 0.1f * float(l.width)) << "left in the lower left corner";
    EXPECT_LT(l.right.x1, 0.6f * float(l.width));
    EXPECT_GT(l.jump.x1, 0.9f * float(l.width)) << "jump in the lower right corner";
}


TEST(WindowLayout, ResizedAndFullscreenTheCharacterStaysInViewAndClearOfTheButtons) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
    replay_test::ScratchDir dir;
    pid_t xvfb = 0;
    const std::string display = StartXvfb(xvfb, "1280x1024");
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    const fs::path state = dir.path() / "state";
    const pid_t game = Spawn({GREMBLE_BINARY, "--level", "TestLevel/Combined", "--state-file", state.string(),
                              "--data-dir", (dir.path() / "data").string()},
                             {{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
    const std::string id = Shell(display, "timeout 20 xdotool search --sync --onlyvisible --name 'Gremble Trap' | head -n1");
    const std::string window = id.substr(0, id.find('\n'));
    ASSERT_FALSE(window.empty()) << "the window did not appear";
    for (int i = 0; i < 2000 && !fs::exists(state); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(fs::exists(state)) << "no first state file";
    // Until the window has `size` ("W H") and `fullscreen` ("0" or "1"), the character has landed and
    // the view has settled: the character's place on screen the same in two frames.
    auto settle = [&](const std::string& size, const char* fullscreen) {
        Unchanged still("character_screen");
        bool settled = false;
        StateWhen(game, state, [&](const std::map<std::string, std::string>& s) {
            const auto w = s.find("window"), f = s.find("fullscreen");
            const bool shaped = w != s.end() && w->second == size && f != s.end() && f->second == fullscreen;
            return settled = still(s) && shaped;
        });
        EXPECT_TRUE(settled) << "the window never settled at " << size << (*fullscreen == '1' ? " fullscreen" : "");
    };
    settle("540 960", "0");

    auto snapshot = [&](const char* what) {
        SCOPED_TRACE(what);
        const auto s = RequestState(game, state);
        const engine::art::Image frame = LoadPng(state.string() + ".png");
        EXPECT_TRUE(s.count("window") && frame.width > 0) << "no state";
        if (!s.count("window") || frame.width == 0) return Layout{};
        const Layout l = Read(s, frame);
        ExpectPlayable(l, frame);
        return l;
    };
    const Layout portrait = snapshot("540x960");
    EXPECT_EQ(portrait.width, 540);
    EXPECT_EQ(portrait.height, 960);

    Shell(display, "xdotool windowsize " + window + " 960 540");
    settle("960 540", "0");
    const Layout landscape = snapshot("960x540");
    EXPECT_EQ(landscape.width, 960);
    EXPECT_EQ(landscape.height, 540);

    Shell(display, "xdotool mousemove --window " + window + " 200 200 key F11");  // the pointer's window takes keys
    settle("1280 1024", "1");
    const Layout full = snapshot("fullscreen");
    EXPECT_TRUE(full.fullscreen);
    EXPECT_EQ(full.width, 1280);
    EXPECT_EQ(full.height, 1024);

    Shell(display, "xdotool key F11");
    settle("960 540", "0");
    const Layout back = snapshot("F11 again");
    EXPECT_FALSE(back.fullscreen);
    EXPECT_EQ(back.width, landscape.width);
    EXPECT_EQ(back.height, landscape.height);
    EXPECT_EQ(back.characterScreen, landscape.characterScreen) << "the view as before fullscreen";
    EXPECT_EQ(back.buttons, landscape.buttons);

    Stop(game);
    Stop(xvfb);
}

}  // namespace window_layout

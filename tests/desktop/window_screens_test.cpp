// The screens around the level in the window from the boot, in the window as it opens (540 x 960) and
// resized to landscape (960 x 540): the lobby, its settings panel, the level's top bar and the failed
// panel with the ads up. Each is checked on the game's own frame (the state file's picture) and kept
// as docs/window_<screen>_<size>.png.
//
// Skipped when Xvfb or xdotool is not installed.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "tests/desktop/game_window.h"

namespace window_screens {

using namespace game_window;

// The colour of the game's dark ink: the top bar's label and the icons' rims.
constexpr engine::Color kInk{0x2a / 255.0f, 0x23 / 255.0f, 0x40 / 255.0f, 1};

struct Size {
    const char* name;
    int width, height;
};

void PrintTo(const Size& s, std::ostream* os) { *os << s.name; }

const Size kSizes[] = {{"540x960", 540, 960}, {"960x540", 960, 540}};

// The bounding box of the pixels of `color` inside `area` (pixels from the lower-left corner); empty
// (zero-sized) when there are none.
Box PixelsOf(const engine::art::Image& frame, const Box& area, engine::Color color, float tolerance = 0.04f) {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = std::max(0, int(area.y)); y < std::min(frame.height, int(area.y + area.height)); ++y)
        for (int x = std::max(0, int(area.x)); x < std::min(frame.width, int(area.x + area.width)); ++x)
            if (Near(frame, x, y, color, tolerance)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
    if (x1 < 0) return {};
    return {float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
}

bool Within(const Box& inner, const Box& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

Box Screen(const Seen& s) { return {0, 0, float(s.frame.width), float(s.frame.height)}; }

std::string Describe(const Box& b) {
    return std::to_string(int(b.x)) + " " + std::to_string(int(b.y)) + " " + std::to_string(int(b.width)) + " x " +
           std::to_string(int(b.height));
}

class Screens : public GameWindow, public testing::WithParamInterface<Size> {
protected:
    // The game launched, in the lobby, the window at the case's size.
    void LobbyAtSize(const std::string& profile, Seen& lobby) {
        ASSERT_NO_FATAL_FAILURE(Launch(profile, "{}"));
        ASSERT_TRUE(Until("the lobby", InTheLobby, lobby));
        ASSERT_TRUE(Resize(GetParam().width, GetParam().height, lobby));
        ASSERT_TRUE(Until("the lobby at its size", InTheLobby, lobby));
    }
    std::string PictureName(const char* screen) const { return std::string("window_") + screen + "_" + GetParam().name; }
};

// The lobby's Play button stays clear of the character standing below it.
TEST_P(Screens, TheLobbysPlayButtonLeavesTheCharacterInSight) {
    Seen lobby;
    ASSERT_NO_FATAL_FAILURE(LobbyAtSize("no-fill.json", lobby));
    const Box body = PixelsOf(lobby.frame, Screen(lobby), kCharacterBody);
    ASSERT_GT(body.width * body.height, 100) << "the character is on screen";
    const Box play = lobby.Rect("btn_play");
    EXPECT_FALSE(Overlap(play, body)) << "Play " << Describe(play) << " over the character " << Describe(body);
    EXPECT_GT(play.y, body.y + body.height) << "Play above the character";
    Picture(PictureName("lobby"), lobby, {});
}

// Every control of the settings panel sits inside its card, clear of the card's rim.
TEST_P(Screens, TheSettingsControlsStayInsideTheCard) {
    Seen lobby;
    ASSERT_NO_FATAL_FAILURE(LobbyAtSize("no-fill.json", lobby));
    Press(lobby, "btn_setting");
    Seen open;
    ASSERT_TRUE(Until("the settings panel", [](const Seen& s) { return s.Has("settings_panel") && s.Has("btn_back"); }, open));
    const Box card = open.Rect("settings_panel");
    // The card's sprite (256 design pixels a side, stretched) draws its face inside a rim of 8 on a
    // rectangle from (2, 2) to (250, 246), y down: from the left 10, the right 14, the top 10, the bottom 18.
    const float u = card.width / 256, v = card.height / 256;
    const Box face{card.x + 10 * u, card.y + 18 * v, card.width - 24 * u, card.height - 28 * v};
    EXPECT_TRUE(Within(face, Screen(open))) << "the card " << Describe(card) << " is on screen";
    for (const char* key : {"btn_music", "btn_sound", "btn_vibration", "btn_reset", "btn_back"}) {
        const Box b = open.Rect(key);
        EXPECT_TRUE(Within(b, face)) << key << " " << Describe(b) << " past the card's face " << Describe(face);
    }
    Picture(PictureName("settings"), open, {});
}

// The level label keeps clear of the restart and skip buttons, with the widest number of all.
TEST_P(Screens, TheLevelLabelKeepsClearOfTheTopBarsButtons) {
    SeedPreferences(R"({"#new_game": 1, "#level": 12})");
    Seen lobby;
    ASSERT_NO_FATAL_FAILURE(LobbyAtSize("no-fill.json", lobby));
    Press(lobby, "btn_play");
    Seen playing;
    ASSERT_TRUE(Until("level 12 under way", [](const Seen& s) { return s.Is("level", "12") && Playing(s); }, playing));
    const Box quit = playing.Rect("btn_quit"), skip = playing.Rect("btn_skip"), label = playing.Rect("txt_level");
    // The label's ink between the two buttons, on the label's rows.
    const Box between{quit.x + quit.width + 1, label.y, skip.x - (quit.x + quit.width) - 2, label.height};
    const Box ink = PixelsOf(playing.frame, between, kInk);
    ASSERT_GT(ink.width, 40) << "the label is drawn";
    const float gap = float(std::min(playing.frame.width, playing.frame.height)) / 45;  // 12 px in the 540 x 960 window
    EXPECT_GE(ink.x - (quit.x + quit.width), gap) << "LEVEL 12 " << Describe(ink) << " touches restart " << Describe(quit);
    EXPECT_GE(skip.x - (ink.x + ink.width), gap) << "LEVEL 12 " << Describe(ink) << " touches skip " << Describe(skip);
    Picture(PictureName("level12"), playing, {});
}

// With the mediation banner at the bottom and the MREC over the failed panel, the retry button is
// whole and clear of both, and the card is drawn at no less than 3/4 of its size in the window as it
// opens (430 x 240 px), so its texts stay readable.
TEST_P(Screens, TheFailedPanelKeepsRetryClearAndItsCardReadable) {
    Seen lobby;
    ASSERT_NO_FATAL_FAILURE(LobbyAtSize("profile.json", lobby));
    Press(lobby, "btn_play");
    Seen playing;
    ASSERT_TRUE(Until("level 1 under way", [](const Seen& s) { return s.Is("level", "1") && Playing(s); }, playing));
    ASSERT_NO_FATAL_FAILURE(KeyIntoTheSpikes());
    Seen failed;
    auto withAds = [](const Seen& s) { return FailedPanel(s) && Shown(s, "Test MREC") && Shown(s, "Test banner 390"); };
    ASSERT_TRUE(Until("the failed panel with the MREC and the banner", withAds, failed));
    const Box retry = failed.Rect("btn_retry"), card = failed.Rect("failed_panel");
    for (const auto& [ad, label] : failed.Placeholders()) {
        EXPECT_FALSE(Overlap(retry, ad)) << "retry " << Describe(retry) << " under " << label << " " << Describe(ad);
        EXPECT_FALSE(Overlap(card, ad)) << "the card " << Describe(card) << " under " << label << " " << Describe(ad);
    }
    EXPECT_TRUE(Within(retry, Screen(failed))) << "retry " << Describe(retry);
    EXPECT_GE(card.width, 0.75f * 430) << "the card " << Describe(card);
    EXPECT_GE(card.height, 0.75f * 240) << "the card " << Describe(card);
    Picture(PictureName("failed"), failed, {});
}

INSTANTIATE_TEST_SUITE_P(Sizes, Screens, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<Size>& i) { return std::string(i.param.name); });

}  // namespace window_screens

// The window's state file lists every control the player can press, as a press finds it: each one on
// screen with its rectangle, and none that something drawn over it covers. Walked from the lobby
// through its settings panel into level 1 and its failed panel, and over the consent dialog.
//
// Skipped when Xvfb or xdotool is not installed.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/desktop/game_window.h"

namespace window_state {

using namespace game_window;
using Keys = std::set<std::string>;

// The state's controls: every line but those that are not one.
Keys Controls(const Seen& s) {
    static const Keys others = {"frame",          "window",      "fullscreen", "scene",   "time_scale",
                                "transition",     "full_screen_ad", "full_screen_kind", "consent",
                                "placeholders",   "settings_panel", "level",  "running", "failed",
                                "txt_level",      "failed_panel", "txt_tryCount", "character", "character_screen"};
    Keys out;
    for (const auto& [key, value] : s.lines)
        if (!others.count(key) && key.rfind("placeholder_", 0) != 0) out.insert(key);
    return out;
}

std::string Listed(const Keys& keys) {
    std::string out;
    for (const std::string& k : keys) out += k + " ";
    return out;
}

// Each control lies on screen, with a size.
void ExpectOnScreen(const Seen& s, const Keys& controls) {
    for (const std::string& key : controls) {
        const Box b = s.Rect(key);
        EXPECT_GT(b.width * b.height, 0) << key << " " << s[key];
        EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.width <= float(s.frame.width) &&
                    b.y + b.height <= float(s.frame.height))
            << key << " " << s[key];
    }
}

TEST_F(GameWindow, TheStateListsTheControlsAPressReachesAndNoneThatIsCovered) {
    ASSERT_NO_FATAL_FAILURE(Launch("no-fill.json", "{}"));
    Seen lobby, settings, playing, failed;
    const auto settingsUp = [](const Seen& s) { return s.Has("settings_panel") && s.Clear(); };
    const auto levelOne = [](const Seen& s) { return s.Is("level", "1") && Playing(s); };
    // Each screen with the controls it shows: the settings panel covers the lobby's Play and gear, the
    // failed panel the top bar and the hold buttons.
    ASSERT_TRUE(Until("the lobby", InTheLobby, lobby));
    EXPECT_EQ(Controls(lobby), (Keys{"btn_play", "btn_setting"})) << Listed(Controls(lobby));
    ExpectOnScreen(lobby, Controls(lobby));

    Press(lobby, "btn_setting");
    ASSERT_TRUE(Until("the settings panel", settingsUp, settings));
    EXPECT_EQ(Controls(settings), (Keys{"btn_back", "btn_music", "btn_reset", "btn_sound", "btn_vibration"}))
        << Listed(Controls(settings));
    ExpectOnScreen(settings, Controls(settings));

    Press(settings, "btn_back");
    ASSERT_TRUE(Until("the lobby again", InTheLobby, lobby));
    Press(lobby, "btn_play");
    ASSERT_TRUE(Until("level 1 under way", levelOne, playing));
    EXPECT_EQ(Controls(playing), (Keys{"btn_home", "btn_jump", "btn_left", "btn_quit", "btn_right", "btn_skip"}))
        << Listed(Controls(playing));
    ExpectOnScreen(playing, Controls(playing));

    ASSERT_NO_FATAL_FAILURE(KeyIntoTheSpikes());
    ASSERT_TRUE(Until("the failed panel", FailedPanel, failed));
    EXPECT_EQ(Controls(failed), (Keys{"btn_retry"})) << Listed(Controls(failed));
    ExpectOnScreen(failed, Controls(failed));
}

// The consent dialog's buttons, and nothing of the boot under the dialog.
TEST_F(GameWindow, TheConsentDialogsButtonsAreTheOnlyOnesListedWhileItIsUp) {
    ASSERT_NO_FATAL_FAILURE(Launch("consent-required.json", "{}"));
    Seen consent;
    ASSERT_TRUE(Until("the consent dialog", ConsentUp, consent));
    EXPECT_EQ(Controls(consent), (Keys{"btn_accept", "btn_decline"})) << Listed(Controls(consent));
    ExpectOnScreen(consent, Controls(consent));
}

}  // namespace window_state

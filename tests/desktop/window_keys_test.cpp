// The keys in the game started as a player starts it (the window from its boot, through the lobby's
// Play): every key of the hold buttons steers the character, and the keys stay bound through a death,
// Retry, home and Play again. Keys go to the display as a keyboard sends them (xdotool, XTEST).
//
// Skipped when Xvfb or xdotool is not installed.
#include <string>

#include <gtest/gtest.h>

#include "tests/desktop/game_window.h"

namespace window_keys {

using namespace game_window;

// Where the character is: x, y in world units.
struct Spot {
    double x = 0, y = 0;
};

Spot SpotOf(const Seen& s) {
    Spot p;
    std::istringstream(s["character"]) >> p.x >> p.y;
    return p;
}

class KeysFromTheBoot : public GameWindow {
protected:
    // Holds `key` until the character has gone `by` world units along x (dx) or up (dy), then lets go.
    void ExpectTheKeyMoves(const std::string& key, double dx, double dy) {
        SCOPED_TRACE("key " + key);
        // From a stand: a jump key pressed in the air does nothing until the next press.
        Seen now;
        std::string last;
        ASSERT_TRUE(Until("the character standing in the level", [&last](const Seen& s) {
            const bool still = Playing(s) && s["character"] == last;
            last = s["character"];
            return still;
        }, now));
        const Spot from = SpotOf(now);
        KeyDown(key);
        Seen moved;
        EXPECT_TRUE(Until("the character moved by the key", [&](const Seen& s) {
            if (!s.Has("character")) return false;
            const Spot p = SpotOf(s);
            return (dx == 0 || (p.x - from.x) * dx >= dx * dx) && (dy == 0 || p.y - from.y >= dy);
        }, moved));
        KeyUp(key);
    }
};

TEST_F(KeysFromTheBoot, EveryKeySteersAndKeepsSteeringAfterADeathRetryAndHome) {
    ASSERT_NO_FATAL_FAILURE(Launch("no-fill.json", "{}"));
    Seen playing;
    ASSERT_NO_FATAL_FAILURE(PlayFromLobby(playing));

    const struct {
        const char* key;  // xdotool's name
        double dx, dy;    // the least it must move the character
    } keys[] = {
        {"Left", -0.3, 0}, {"Right", 0.5, 0}, {"a", -0.3, 0}, {"d", 0.5, 0},
        {"Up", 0, 0.3},    {"w", 0, 0.3},     {"space", 0, 0.3},
    };
    // Left first and then by turns: a slow machine that sees a move late (the character runs on
    // meanwhile) still keeps the character near the start, short of the level's first spikes. After
    // Retry and after Play again the character stands at the start, so left is the safe way to go.
    for (const auto& k : keys) ASSERT_NO_FATAL_FAILURE(ExpectTheKeyMoves(k.key, k.dx, k.dy));

    // Right held walks into the spikes; Retry brings the level back.
    ASSERT_NO_FATAL_FAILURE(KeyIntoTheSpikes());
    Seen failed;
    ASSERT_TRUE(Until("the failed panel", FailedPanel, failed));
    Press(failed, "btn_retry");
    ASSERT_NO_FATAL_FAILURE(ExpectTheKeyMoves("Left", -0.3, 0));

    // Home, then Play again: a new level scene, the same keys.
    Seen level;
    ASSERT_TRUE(Until("the level under way", Playing, level));
    Press(level, "btn_home");
    ASSERT_NO_FATAL_FAILURE(PlayFromLobby(playing));
    ASSERT_NO_FATAL_FAILURE(ExpectTheKeyMoves("Left", -0.3, 0));
    ASSERT_NO_FATAL_FAILURE(ExpectTheKeyMoves("space", 0, 0.3));
}

}  // namespace window_keys

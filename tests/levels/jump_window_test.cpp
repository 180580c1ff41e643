// How exact a level's jumps must be: each jump of a recorded solution (its down and up together) is
// moved frame by frame on its own, the rest of the script unchanged, and the level replayed headless
// at the game's step. The frames at which the run still wins, around the recorded one, are the
// jump's window; a player cannot be asked to hit fewer than 9 frames (0.15 s).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/replay/headless_play.h"
#include "tests/support/prefs_fixture.h"
#include "tests/support/run_gremble.h"

namespace jump_window {

constexpr int kLevels = 20;
constexpr long long kShortestWindow = 9;

// The positions in the script of each jump's down and its up.
struct JumpPair {
    std::size_t down = 0, up = 0;
};

std::vector<JumpPair> JumpPairs(const Replay::InputScript& script) {
    std::vector<JumpPair> pairs;
    const auto& events = script.events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].button != Replay::Button::Jump || !events[i].down) continue;
        for (std::size_t j = i + 1; j < events.size(); ++j)
            if (events[j].button == Replay::Button::Jump && !events[j].down) {
                pairs.push_back({i, j});
                break;
            }
    }
    return pairs;
}

// The script with one jump moved by `shift` frames, kept in frame order.
Replay::InputScript Shifted(const Replay::InputScript& script, const JumpPair& jump, long long shift) {
    Replay::InputScript moved = script;
    moved.events[jump.down].frame += shift;
    moved.events[jump.up].frame += shift;
    std::stable_sort(moved.events.begin(), moved.events.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return moved;
}

class JumpWindow : public testing_support::PrefsFixture, public ::testing::WithParamInterface<int> {
protected:
    // Whether the script wins the level, played on a new game's store.
    bool Wins(const Replay::InputScript& script) {
        engine::PreferencesStore::ResetDefault();
        std::filesystem::remove(dir_ / "preferences.json");
        Replay::PlayOptions options;
        options.level = Replay::ParseLevel(std::to_string(GetParam()));
        options.script = script;
        std::string error;
        const auto report = Replay::PlayHeadless(options, error);
        EXPECT_TRUE(report) << error;
        return report && report->result == Replay::Result::Win;
    }
};


TEST_P(JumpWindow, EveryRecordedJumpWinsOverAtLeastNineFrames) {
    std::string error;
    const auto script =
        Replay::LoadInputScript(fmt::format("{}Level/Level_{}.txt", replay_test::kSolutions, GetParam()), error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(Wins(*script)) << "the recorded solution itself does not win";
    for (const auto& jump : JumpPairs(*script)) {
        // Widen the window a frame at a time on either side, alternately, until it is wide enough
        // or both sides have lost.
        long long early = 0, late = 0;
        bool earlyOpen = true, lateOpen = true;
        while (late - early + 1 < kShortestWindow && (earlyOpen || lateOpen)) {
            if (earlyOpen) {
                const long long shift = early - 1;
                earlyOpen = script->events[jump.down].frame + shift >= 2 && Wins(Shifted(*script, jump, shift));
                if (earlyOpen) early = shift;
            }
            if (lateOpen && late - early + 1 < kShortestWindow) {
                lateOpen = Wins(Shifted(*script, jump, late + 1));
                if (lateOpen) ++late;
            }
        }
        EXPECT_GE(late - early + 1, kShortestWindow)
            << "the jump at frame " << script->events[jump.down].frame << " wins only from " << early << " to +"
            << late << " frames";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, JumpWindow, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace jump_window

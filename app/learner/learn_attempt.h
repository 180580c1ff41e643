// One attempt of the learning player: the level played headless through "MainScene" with the plan's
// presses on the real hold buttons, in a fresh save of its own (so every attempt starts alike), and
// measured as it goes: how far right of where it started the character got.
//
// Progress is that distance: every shipped level runs from a spawn on the left to a goal on the
// right (a reversed zone still carries the character right, with the other button). The attempt ends
// at its first finish (a win or a death), at the plan's end, or once the character has gone no
// further for kStallFrames (stuck at a wall, sent back by a teleporter, waiting too long).
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "app/learner/input_plan.h"
#include "app/replay/host_scene.h"

namespace Learner {

// 6 s at 60 frames a second.
inline constexpr long long kStallFrames = 360;

struct Attempt {
    bool won = false;
    float furthest = 0;       // units right of where the first frame after the start found it, at most
    long long endFrame = 1;   // the death's frame, else the frame it first got that far
};

// Nothing, with `error` set, when the level does not start. Needs no runtime (it makes its own). The
// attempt's save goes into a fresh directory under `scratch` (the system's temporary folder when
// empty), removed afterwards.
std::optional<Attempt> PlayAttempt(const Replay::LevelId& level, const InputPlan& plan,
                                   const std::filesystem::path& scratch, std::string& error);

}  // namespace Learner

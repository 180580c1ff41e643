// InputPlan: what the learning player holds in every frame of an attempt, as a movie of the three hold
// buttons: a direction (left, none, right) and whether jump is held, frame by frame from level frame 1.
//
// Holding jump through a landing jumps again at once, as a finger left on the button does, so a long
// hold is a run of hops and a short one a single jump. A plan starts as "hold right, never jump",
// the first thing a new player tries. Vary() changes it only inside a window of frames, so what came
// before the window (the part that already worked) plays exactly as it did.
#pragma once
#include <cstdint>
#include <vector>

#include "app/replay/input_script.h"
#include "engine/core/random.h"

namespace Learner {

class InputPlan {
public:
    // `frames` frames of right held and no jump.
    explicit InputPlan(long long frames);

    long long frames() const { return static_cast<long long>(held_.size()); }
    // The script that presses the plan's buttons: a down or up wherever a button's state changes.
    Replay::InputScript ToScript() const;

    // One to three changes, each starting at a frame drawn from [first, last] (clamped to the plan):
    // a jump press of 1 to 18 frames, a release of jump for 1 to 30 frames, or a direction (left, none
    // or right) held for 6 to 60 frames.
    void Vary(long long first, long long last, engine::Random& random);

private:
    enum : std::uint8_t { kLeft = 1, kRight = 2, kJump = 4, kDirection = kLeft | kRight };
    // Sets `bits` of `mask` in frames [from, from + length) (indices from 0), within the plan.
    void Set(long long from, long long length, std::uint8_t mask, std::uint8_t bits);

    std::vector<std::uint8_t> held_;  // per frame, from level frame 1: kLeft | kRight | kJump
};

}  // namespace Learner

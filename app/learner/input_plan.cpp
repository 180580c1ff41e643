// InputPlan: a byte per frame, turned into press and release events only where a button changes.
#include "app/learner/input_plan.h"

#include <algorithm>
#include <array>

namespace Learner {

// Keeps one byte of button bits per frame, lets Vary overwrite stretches of it at random, and
// turns the result into press and release events. Set is the one place that edits frames and it
// clips to the plan. At least one frame is kept, because Vary clamps to the range from 1 to
// frames().
InputPlan::InputPlan(long long frames) : held_(std::size_t(std::max(frames, 1LL)), kRight) {}

Replay::InputScript InputPlan::ToScript() const {
    using Replay::Button;
    constexpr std::array<std::pair<Button, std::uint8_t>, 3> kButtons{
        {{Button::Left, kLeft}, {Button::Right, kRight}, {Button::Jump, kJump}}};
    Replay::InputScript script;
    // Starting from nothing held makes a button down in the first frame produce a press at frame
    // 1.
    std::uint8_t before = 0;
    for (std::size_t i = 0; i < held_.size(); ++i) {
        const std::uint8_t now = held_[i];
        // Releases first, so a change of direction never has both held in one frame.
        for (bool down : {false, true})
            for (const auto& [button, bit] : kButtons)
                if ((now & bit) != (before & bit) && bool(now & bit) == down)
                    script.events.push_back({static_cast<long long>(i) + 1, button, down});
        before = now;
    }
    return script;
}

void InputPlan::Set(long long from, long long length, std::uint8_t mask, std::uint8_t bits) {
    const long long end = std::min(from + length, frames());
    for (long long i = std::max(from, 0LL); i < end; ++i)
        held_[std::size_t(i)] = std::uint8_t((held_[std::size_t(i)] & ~mask) | bits);
}

void InputPlan::Vary(long long first, long long last, engine::Random& random) {
    first = std::clamp(first, 1LL, frames());
    // The lower bound is the clamped `first`, so a window given backwards, such as 50 to 20,
    // shrinks to frame 50.
    last = std::clamp(last, first, frames());
    const int changes = random.Between(1, 3);
    for (int c = 0; c < changes; ++c) {
        // The window limits where a change starts, not where it ends: a hold may run on past
        // `last`. Later changes overwrite earlier ones where they overlap.
        const long long at = first + random.Between(0, int(last - first)) - 1;  // index of that frame
        switch (random.Between(0, 2)) {
            case 0: Set(at, random.Between(1, 18), kJump, kJump); break;
            case 1: Set(at, random.Between(1, 30), kJump, 0); break;
            default: {
                constexpr std::array<std::uint8_t, 3> kDirections{kLeft, 0, kRight};
                Set(at, random.Between(6, 60), kDirection, kDirections[std::size_t(random.Between(0, 2))]);
            }
        }
    }
}

}  // namespace Learner

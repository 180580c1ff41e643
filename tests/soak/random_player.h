// RandomPlayer: presses what a player can press, at random but reproducibly from a seed: taps on the
// active buttons (through the pointer routing, so whatever covers a button takes the tap), holds of a
// few frames to a few seconds (mostly the level's hold buttons, several fingers at once), taps
// anywhere on the screen, and the back key; with rests of a few seconds between.
//
// Act() queues this frame's presses and must be called once before each frame is stepped. The
// choices depend only on the seed and on what the game shows, so one seed plays one game; digest()
// sums up every press made (what and where), for telling two runs apart.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"

namespace soak {

// splitmix64: the same numbers from a seed on every platform and library.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // Uniform enough in [0, n) for choosing; n > 0.
    std::uint32_t Below(std::uint32_t n) { return std::uint32_t(Next() % n); }

private:
    std::uint64_t state_;
};

struct PressCounts {
    std::int64_t taps = 0, holds = 0, screenTaps = 0, backKeys = 0;
};

class RandomPlayer {
public:
    RandomPlayer(engine::HeadlessRunner& runner, std::uint64_t seed);

    void Act();

    const PressCounts& counts() const { return counts_; }
    std::uint64_t digest() const { return digest_; }

private:
    struct Hold {
        engine::Ref<engine::SceneObject> element;
        std::int64_t until = -1;  // the frame of the release; -1: the finger is free
    };
    static constexpr int kFirstHoldPointer = 1, kTapPointer = 10, kScreenPointer = 11;

    void ReleaseDueHolds();
    void TapButton();
    void HoldButton();
    void TapScreen();
    void PressBack();
    // The active, interactable buttons; `holdOnly` keeps the level's hold buttons.
    void CollectButtons(bool holdOnly);
    void Note(std::string_view what, std::string_view name);

    engine::HeadlessRunner& runner_;
    Dice dice_;
    std::array<Hold, 4> holds_{};
    std::vector<engine::Selectable*> buttons_;
    bool backHeld_ = false;
    std::int64_t restUntil_ = 0;  // no presses before this frame
    PressCounts counts_;
    std::uint64_t digest_ = 14695981039346656037ull;  // FNV-1a
};

}  // namespace soak

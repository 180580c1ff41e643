// RandomPlayer: the choice of a press each frame and the fingers it holds down.
#include "tests/soak/random_player.h"

#include "engine/core/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/core/action_button.h"

namespace soak {
namespace {

// One press in about every 10 frames (6 a second at 60 frames a second): busier than a player, but
// with time between for ads, transitions and deaths to play out.
constexpr std::uint32_t kPressEvery = 10;
// Holds last 1 to 240 frames (4 s).
constexpr std::uint32_t kLongestHold = 240;
// Now and then the player rests 1 to 15 s, pressing nothing (held fingers stay down): long enough
// for a video to play out to its reward or the game to act on its own timers.
constexpr std::uint32_t kRestEvery = 1200, kShortestRest = 60, kLongestRest = 900;

}  // namespace

std::uint64_t Dice::Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

RandomPlayer::RandomPlayer(engine::HeadlessRunner& runner, std::uint64_t seed) : runner_(runner), dice_(seed) {
    buttons_.reserve(64);
}

void RandomPlayer::Act() {
    if (backHeld_) {
        engine::Input::QueueKey(engine::Key::Escape, false);
        backHeld_ = false;
    }
    ReleaseDueHolds();
    if (runner_.frames() < restUntil_) return;
    if (dice_.Below(kRestEvery) == 0) {
        restUntil_ = runner_.frames() + kShortestRest + dice_.Below(kLongestRest - kShortestRest + 1);
        return;
    }
    if (dice_.Below(kPressEvery) != 0) return;
    const std::uint32_t roll = dice_.Below(20);
    if (roll < 10)
        TapButton();
    else if (roll < 16)
        HoldButton();
    else if (roll < 18)
        TapScreen();
    else
        PressBack();
}

void RandomPlayer::ReleaseDueHolds() {
    for (std::size_t i = 0; i < holds_.size(); ++i) {
        Hold& h = holds_[i];
        if (h.until < 0 || h.until > runner_.frames()) continue;
        const int pointer = kFirstHoldPointer + int(i);
        // The release goes to the element that took the press, wherever it lands.
        if (h.element)
            runner_.Release(*h.element, pointer);
        else
            runner_.PointerUp(pointer, {0, 0});
        h = {};
    }
}

void RandomPlayer::CollectButtons(bool holdOnly) {
    buttons_.clear();
    for (engine::Component* c : engine::AllComponents())
        if (auto* s = dynamic_cast<engine::Selectable*>(c); s && s->IsInteractable())
            if (!holdOnly || dynamic_cast<ActionButton*>(s)) buttons_.push_back(s);
}

void RandomPlayer::TapButton() {
    CollectButtons(false);
    if (buttons_.empty()) return;
    engine::SceneObject& element = buttons_[dice_.Below(std::uint32_t(buttons_.size()))]->gameObject();
    runner_.Tap(element, kTapPointer);
    ++counts_.taps;
    Note("tap", element.name());
}

void RandomPlayer::HoldButton() {
    std::size_t free = holds_.size();
    for (std::size_t i = 0; i < holds_.size() && free == holds_.size(); ++i)
        if (holds_[i].until < 0) free = i;
    if (free == holds_.size()) return;
    // Mostly the level's hold buttons when it shows them: that is what moves the character.
    CollectButtons(dice_.Below(5) != 0);
    if (buttons_.empty()) CollectButtons(false);
    if (buttons_.empty()) return;
    engine::SceneObject& element = buttons_[dice_.Below(std::uint32_t(buttons_.size()))]->gameObject();
    runner_.Press(element, kFirstHoldPointer + int(free));
    holds_[free] = {&element, runner_.frames() + 1 + dice_.Below(kLongestHold)};
    ++counts_.holds;
    Note("hold", element.name());
}

void RandomPlayer::TapScreen() {
    const engine::Vec2 size = engine::ScreenSize();
    const engine::Vec2 at{float(dice_.Below(std::uint32_t(size.x))), float(dice_.Below(std::uint32_t(size.y)))};
    runner_.PointerDown(kScreenPointer, at);
    runner_.PointerUp(kScreenPointer, at);
    ++counts_.screenTaps;
    Note("screen", "");
}

void RandomPlayer::PressBack() {
    engine::Input::QueueKey(engine::Key::Escape, true);
    backHeld_ = true;
    ++counts_.backKeys;
    Note("back", "");
}

void RandomPlayer::Note(std::string_view what, std::string_view name) {
    auto mix = [this](std::string_view text) {
        for (char c : text) digest_ = (digest_ ^ std::uint8_t(c)) * 1099511628211ull;
        digest_ = (digest_ ^ 0xff) * 1099511628211ull;
    };
    const std::int64_t frame = runner_.frames();
    mix(std::string_view(reinterpret_cast<const char*>(&frame), sizeof frame));
    mix(what);
    mix(name);
}

}  // namespace soak

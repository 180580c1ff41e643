// The host scene of a level run outside "MainScene": a main camera following the character, the
// sound cues, a canvas with the three hold buttons btn_left, btn_right and btn_jump in the window's
// lower corners (scaled to fit the window, below the character at every size), a GameController
// whose Finish ends the attempt, and the level template placed at the origin with its character's
// input fed from the buttons, as the level controller sets a level up.
//
// Build it with a runtime in place and the game's types registered (GameSetup::Prepare), before the
// first frame of the level: the objects wake at once and start in the next frame.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/replay/button_events.h"
#include "app/replay/input_script.h"
#include "flow/game_controller.h"
#include "gameplay/core/action_button.h"
#include "gameplay/core/level.h"

namespace Replay {

// A level to play: a level number n names the template "Level/Level_n" (number n); anything else is
// a resource path as it stands (e.g. "TestLevel/Combined", number 0).
struct LevelId {
    std::string path;
    int number = 0;
};
LevelId ParseLevel(std::string_view level);
// Empty when the level's file exists; otherwise "unknown level '<path>' (...)". Needs no runtime, so
// a command can check its level before it opens a window.
std::string MissingLevel(const LevelId& level);

struct HostScene {
    GameController* controller = nullptr;
    Level* level = nullptr;
    std::array<ActionButton*, 3> buttons{};  // by Button: left, right, jump

    ActionButton& button(Button b) const { return *buttons[std::size_t(b)]; }
    HoldButtons holdButtons() const { return {buttons[0], buttons[1], buttons[2]}; }
    Core::InputController& input() const { return *level->Input(); }
};

// Nothing (with `error` set) when the template is missing, fails to load (the loader's message: file,
// JSON path, what was expected) or has no Level with an input.
std::optional<HostScene> BuildHostScene(const LevelId& level, std::string& error);

}  // namespace Replay

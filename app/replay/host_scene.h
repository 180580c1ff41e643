// The scene a level run plays in: the game's own "MainScene", whose GameController loads the level
// and takes the three hold buttons btn_left, btn_right and btn_jump. A level number n names the
// template "Level/Level_n"; any other resource path (a test level) is played through the same scene
// as level 0, loaded in place of the numbered template.
#pragma once
#include <string>
#include <string_view>

#include "app/replay/button_events.h"
#include "app/replay/input_script.h"
#include "flow/game_controller.h"
#include "gameplay/core/action_button.h"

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

// Sets the shared current level (and the template to load) and asks for "MainScene"; the scene comes
// in the next frame and its controller loads the level when it starts.
void RequestLevel(const LevelId& level);

// The live scene's pieces, found afresh on each call, so they follow the level reloaded after a death.
struct HostScene {
    // The playing controller, or none before "MainScene" started its level.
    static GameController* Controller();
    // Whether a controller is playing a level, so the other calls have something to reach.
    static bool Ready();

    ActionButton& button(Button b) const;
    HoldButtons holdButtons() const;
    Core::InputController& input() const { return *Controller()->input; }
};

}  // namespace Replay

// Window play: a level in the desktop window, on the host scene, drawn, optionally replaying a script. The hold buttons take the
// mouse, touch and the keys (left/A, right/D, up/W/space press btn_left, btn_right, btn_jump through
// the pointer routing), and every press the game saw is recorded as an input script.
//
// Frames advance the game by exactly 1/60 s each (paced by the display), as in the headless runner,
// so the recording replays headless to the same end. The window closes one second after the
// attempt's first Finish, or when the player closes it.
#pragma once
#include <optional>
#include <string>

#include "app/replay/host_scene.h"
#include "app/replay/input_script.h"
#include "app/replay/play_report.h"

namespace Replay {

struct WindowPlay {
    std::optional<PlayReport> report;  // none when the window or the level could not start
    InputScript recorded;
    std::string error;
};

// Whether a desktop to open a window on is named (X11, Wayland or an SDL video driver).
bool HasDisplay();

struct WindowOptions {
    // Set: an offscreen window (no display needed) that plays `frames` frames and writes the last one
    // to this PNG.
    std::string screenshot;
    int frames = 0;
    // Pressed on the buttons as a headless replay presses it, frame for frame; keys and the mouse
    // still work alongside.
    InputScript script;
    // The level maker's loop: reload on file changes and start again after each attempt, until the
    // window is closed (see level_watch.h).
    bool watch = false;
    // A wide window (1920 × 540) framing the whole level, without the buttons: the gallery's view.
    bool overview = false;
};

// Makes its own desktop session, so no other runtime may exist.
WindowPlay PlayInWindow(const LevelId& level, const WindowOptions& options = {});

}  // namespace Replay

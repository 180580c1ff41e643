// Window play: a level in the desktop window, on the host scene, drawn, optionally replaying a script. The hold buttons take the
// mouse, touch, the keys and game controllers (host_keys.h), and every press the game saw is recorded
// as an input script.
//
// Frames advance the game by exactly 1/60 s each (paced by the display), as in the headless runner,
// so the recording replays headless to the same end. The window closes one second after the
// attempt's first Finish, or when the player closes it (or the process gets SIGTERM or SIGINT); the
// report then says "none". Preferences are saved when the window closes.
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
    // Set: the run's state is written there after the first frame and at every SIGUSR1
    // (window_state.h).
    std::string stateFile;
    // Pressed on the buttons as a headless replay presses it, frame for frame (script_feed.h); keys and
    // the mouse still work alongside. The desktop's focus and pause are not reported while it plays.
    InputScript script;
    // The level maker's loop: reload on file changes and start again after each attempt, until the
    // window is closed (see level_watch.h).
    bool watch = false;
    // The window's size in pixels; 0 × 0 is the game's portrait default.
    int width = 0, height = 0;
    // A wide window (1920 × 540) framing the whole level, without the buttons: the gallery's view.
    bool overview = false;
};

// Makes its own desktop session, so no other runtime may exist.
WindowPlay PlayInWindow(const LevelId& level, const WindowOptions& options = {});

}  // namespace Replay

// LevelRun: the pieces every run of a level has, in the window or headless: "MainScene" playing the
// level and an AttemptWatch over it, made in the order that lets the watch see every log line of the
// build. A store without the new-game defaults gets them first, as at a first launch.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/replay/attempt_watch.h"
#include "app/replay/host_scene.h"

namespace Replay {

struct LevelRun {
    HostScene host;
    AttemptWatch* watch = nullptr;
};

// How many frames the scene may take to start its level.
inline constexpr int kStartFrames = 10;

// Needs a runtime and the game's set-up (GameSetup::Prepare). Steps frames with `step` until the
// controller plays the level; the frame in which the level was made is its first (LevelFrame() 1),
// so script events of frame 1 come with frame 2. Nothing, with
// `error` set, when the level does not start.
std::optional<LevelRun> StartLevelRun(const LevelId& level, std::string& error, const std::function<void()>& step);

}  // namespace Replay

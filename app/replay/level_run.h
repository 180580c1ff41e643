// LevelRun: the pieces every run of a level has, in the window or headless: the host scene and an
// AttemptWatch over it, made in the order that lets the watch see every log line of the build. A
// store without the new-game defaults gets them first, as at a first launch.
#pragma once
#include <optional>
#include <string>

#include "app/replay/attempt_watch.h"
#include "app/replay/host_scene.h"

namespace Replay {

struct LevelRun {
    HostScene host;
    AttemptWatch* watch = nullptr;
};

// Needs a runtime and the game's set-up (GameSetup::Prepare). Nothing, with `error` set, when the
// level cannot be built; the level's first frame is the next one stepped.
std::optional<LevelRun> StartLevelRun(const LevelId& level, std::string& error);

}  // namespace Replay

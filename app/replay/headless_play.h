// Headless play: a level played in a fresh headless runner, its script's events pressed on the hold
// buttons through the pointer routing as a finger would, until the attempt's first Finish or the
// frame limit. Frames last exactly 1/60 s, so the same script gives the same report, byte for byte.
//
// Each button is one finger (its own pointer id): a "down" for a button already held, or an "up"
// for one not held, is skipped, as a finger cannot press twice. Events after the last frame played
// are never pressed.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/replay/host_scene.h"
#include "app/replay/input_script.h"
#include "app/replay/play_report.h"

namespace Replay {

struct PlayOptions {
    LevelId level;
    InputScript script;
    long long maxFrames = 3600;
    // Called after each level frame is stepped (the finishing one too), with that frame: a tool that
    // follows the character. Returning false ends the run there. Empty: the run goes on.
    std::function<bool(long long frame, const HostScene& host)> afterFrame;
};

// Makes its own HeadlessRunner, so no other runtime may exist. The preferences store is whatever
// engine::PreferencesStore's data directory names. Nothing, with `error` set, for an unknown level.
std::optional<PlayReport> PlayHeadless(const PlayOptions& options, std::string& error);

}  // namespace Replay

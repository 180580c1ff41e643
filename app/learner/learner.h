// The learning player: a program that plays a level as a patient player does. It retries, keeps the
// run that got furthest (learn_attempt.h: distance right of the spawn), and varies only the inputs
// in a window before the place that run died, so what already worked is kept and the fatal moment
// is tried differently. A win ends the try; the number of attempts it took measures how hard the
// level is.
//
// The first attempt holds right and never jumps. Each later one is the best run so far with one to
// three changes starting in the 1 s before its end (input_plan.h); a change that gets as far or
// further replaces it. After every 25 attempts without getting further the window doubles, up to
// 8 s, as a player who keeps dying at one place starts to doubt what they did well before it.
// Everything follows from the seed: the same seed and level give the same attempts, in any process.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/replay/host_scene.h"
#include "app/replay/input_script.h"

namespace Learner {

struct LearnOptions {
    Replay::LevelId level;
    std::uint32_t seed = 1;
    int attempts = 300;     // the budget of one try
    long long frames = 3600;  // the longest attempt: 60 s
    // Where each attempt's fresh save goes (the system's temporary folder when empty). The save is
    // synced to disk at every write, so a folder in memory (/dev/shm) makes attempts several times
    // faster.
    std::filesystem::path scratch;
};

struct LearnResult {
    std::string level;  // its resource path
    std::uint32_t seed = 1;
    int budget = 0;
    int clearedAt = 0;   // the attempt that won (1 is the first), 0 when none within the budget
    float furthest = 0;  // the best run's distance right of the spawn, in units
    Replay::InputScript best;  // the winning run, else the one that got furthest
};

// Nothing, with `error` set, when the level does not start.
std::optional<LearnResult> Learn(const LearnOptions& options, std::string& error);

// One line of JSON: {"level", "seed", "budget", "clearedAt" (null when not cleared), "furthest"}.
std::string FormatResult(const LearnResult& result);

}  // namespace Learner

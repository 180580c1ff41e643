// The learning player's loop: hill climbing on the furthest point reached, with a window that widens
// while it is stuck.
#include "app/learner/learner.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/learner/learn_attempt.h"
#include "app/replay/play_report.h"

namespace Learner {
namespace {

// Searches for a winning plan by changing the best one so far and playing it again. Learn hands
// each plan to PlayAttempt; the endFrame of the best run decides where the next changes go, and
// the stuck count how far back they may start. One random generator serves the whole loop, so the
// order of its draws is part of what a seed reproduces.
constexpr long long kWindowFrames = 60;      // 1 s before the end of the best run
constexpr long long kWidestWindow = 480;     // 8 s
constexpr int kAttemptsBeforeWidening = 25;

}  // namespace

std::optional<LearnResult> Learn(const LearnOptions& options, std::string& error) {
    LearnResult result;
    result.level = options.level.path;
    result.seed = options.seed;
    result.budget = options.attempts;
    engine::Random random(options.seed);
    InputPlan bestPlan(options.frames);
    Attempt best;
    int stuck = 0;
    for (int n = 1; n <= options.attempts; ++n) {
        InputPlan plan = bestPlan;
        if (n > 1) {
            // A stuck count of 0 to 24 gives 60 frames, 25 gives 120, 50 gives 240, and 75 or more
            // gives 480. The inner cap of 8 bounds the shift in long runs.
            const long long window = std::min(kWindowFrames << std::min(stuck / kAttemptsBeforeWidening, 8),
                                              kWidestWindow);
            plan.Vary(best.endFrame - window, best.endFrame - 1, random);
        }
        const auto attempt = PlayAttempt(options.level, plan, options.scratch, error);
        if (!attempt) return std::nullopt;
        if (attempt->won) {
            result.clearedAt = n;
            result.furthest = attempt->furthest;
            result.best = plan.ToScript();
            return result;
        }
        if (n == 1 || attempt->furthest >= best.furthest) {
            // A tie replaces the best plan but still counts as stuck, so moving among equal runs
            // does not stop the window from widening.
            stuck = n == 1 || attempt->furthest > best.furthest ? 0 : stuck + 1;
            best = *attempt;
            bestPlan = plan;
        } else {
            ++stuck;
        }
    }
    result.furthest = best.furthest;
    result.best = bestPlan.ToScript();
    return result;
}

std::string FormatResult(const LearnResult& r) {
    std::string out = R"({"level": )";
    Replay::AppendString(out, r.level);
    out += fmt::format(R"(, "seed": {0}, "budget": {1}, "clearedAt": {2}, "furthest": {3:.2f}}})", r.seed, r.budget,
                       r.clearedAt > 0 ? std::to_string(r.clearedAt) : "null", r.furthest);
    return out;
}

}  // namespace Learner

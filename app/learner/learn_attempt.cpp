// One attempt: PlayHeadless with a look at the character after every frame.
#include "app/learner/learn_attempt.h"

#include "app/replay/data_directory.h"
#include "app/replay/headless_play.h"

namespace Learner {

// Plays one plan headless and scores it by distance. The afterFrame callback shares attempt and
// startX with this function by reference, so the score fills in while the level plays. The report
// then adds whether it was won and, for a death, replaces endFrame with the death's frame.
std::optional<Attempt> PlayAttempt(const Replay::LevelId& level, const InputPlan& plan,
                                   const std::filesystem::path& scratch, std::string& error) {
    Replay::DataDirectory save({}, Replay::Saves::Scratch, scratch);
    Attempt attempt;
    std::optional<float> startX;  // the x of the first frame looked at
    Replay::PlayOptions options;
    options.level = level;
    options.script = plan.ToScript();
    options.maxFrames = plan.frames();
    options.afterFrame = [&](long long frame, const Replay::HostScene& host) {
        const float x = host.input().gameObject().transform().position().x;
        if (!startX) {
            startX = x;
            attempt.endFrame = frame;
        }
        if (x - *startX > attempt.furthest) {
            attempt.furthest = x - *startX;
            attempt.endFrame = frame;
        }
        // With the last gain at frame 100, frame 459 still plays on and frame 460 gives false.
        return frame - attempt.endFrame < kStallFrames;
    };
    const auto report = Replay::PlayHeadless(options, error);
    if (!report) return std::nullopt;
    attempt.won = report->result == Replay::Result::Win;
    if (report->result == Replay::Result::Death) attempt.endFrame = report->finishFrame;
    return attempt;
}

}  // namespace Learner

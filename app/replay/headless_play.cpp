// Headless play: script events queued ahead of the frame they belong to.
#include "app/replay/headless_play.h"

#include "app/game_setup.h"
#include "app/replay/level_run.h"
#include "app/replay/script_presser.h"
#include "engine/headless/headless_runner.h"

namespace Replay {

std::optional<PlayReport> PlayHeadless(const PlayOptions& options, std::string& error) {
    engine::HeadlessRunner runner{GameSetup::HeadlessOptions()};
    GameSetup::Prepare();
    auto run = StartLevelRun(options.level, error, [&runner] { runner.Step(1); });
    if (!run) return std::nullopt;

    ScriptPresser presser(options.script, run->host);
    for (long long frame = run->watch->LevelFrame() + 1; frame <= options.maxFrames && !run->watch->finished(); ++frame) {
        presser.Queue(frame);  // delivered at the start of the next frame stepped: this one (frame 1's with 2)
        runner.Step(1);
        if (options.afterFrame && !options.afterFrame(frame, run->host)) break;
    }
    run->watch->Close();
    return run->watch->report();
}

}  // namespace Replay

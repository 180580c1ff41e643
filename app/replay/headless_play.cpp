// Headless play: script events queued ahead of the frame they belong to.
#include "app/replay/headless_play.h"

#include <array>

#include "app/game_setup.h"
#include "app/replay/level_run.h"
#include "engine/headless/headless_runner.h"

namespace Replay {
namespace {

// Pointer ids of the script's fingers: one per button.
constexpr int kFirstPointer = 1;

}  // namespace

std::optional<PlayReport> PlayHeadless(const PlayOptions& options, std::string& error) {
    engine::HeadlessRunner runner;
    GameSetup::Prepare();
    auto run = StartLevelRun(options.level, error, [&runner] { runner.Step(1); });
    if (!run) return std::nullopt;

    const auto& events = options.script.events;
    std::array<bool, 3> held{};
    std::size_t next = 0;
    for (long long frame = 1; frame <= options.maxFrames && !run->watch->finished(); ++frame) {
        // Queued now, delivered at the start of the next frame stepped: this one.
        for (; next < events.size() && events[next].frame == frame; ++next) {
            const InputEvent& e = events[next];
            bool& isHeld = held[std::size_t(e.button)];
            if (isHeld == e.down) continue;
            isHeld = e.down;
            const engine::SceneObject& element = run->host.button(e.button).gameObject();
            const int pointer = kFirstPointer + int(e.button);
            if (e.down)
                runner.Press(element, pointer);
            else
                runner.Release(element, pointer);
        }
        runner.Step(1);
    }
    run->watch->Close();
    return run->watch->report();
}

}  // namespace Replay

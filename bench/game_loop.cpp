// BM_GameLoopFrame: one frame with a GameLoop whose three tick lists carry 100 callbacks each and whose
// timer list re-arms one timer per frame from inside an action, and the heap allocations a
// steady-state frame makes (allocs_per_frame). The re-armed timer's action is a small lambda, which
// std::function keeps without allocating.
#include <benchmark/benchmark.h>

#include <functional>

#include "alloc_counter.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/loop/game_loop.h"

namespace {

using GameEngine::Core::GameLoop;
using GameEngine::Core::PlayerLoop;

struct Rearm {
    int* fired;
    void operator()() const {
        ++*fired;
        GameLoop::SetAction(0, Rearm{fired});
    }
};

void BM_GameLoopFrame(benchmark::State& state) {
    engine::HeadlessRunner runner;
    engine::CreateObject("loop")->AddComponent<GameLoop>();
    int ticks = 0, fired = 0;
    for (int i = 0; i < 100; ++i)
        for (PlayerLoop phase : {PlayerLoop::Frame, PlayerLoop::LateFrame, PlayerLoop::FixedStep})
            GameLoop::Register(phase, [&ticks] { ++ticks; });
    GameLoop::SetAction(0, Rearm{&fired});
    runner.Step(10);
    bench_support::RunFrames(state, [&] { runner.Step(1); });
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_GameLoopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

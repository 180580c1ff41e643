// BM_TweenFrame: one headless frame with 200 running tweens (moves and scales on 100 objects), and
// the heap allocations such a frame makes (allocs_per_frame; the target is 0).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"

namespace {

void BM_TweenFrame(benchmark::State& state) {
    engine::HeadlessRunner runner;
    int completions = 0;
    for (int i = 0; i < 100; ++i) {
        engine::SceneObject* o = engine::CreateObject("piece");
        // Long enough never to end during the run; callbacks are stored once, at creation.
        engine::Tween::MoveLocalX(o->transform(), 10, 1e9f).SetEase(engine::Ease::InOutCubic).OnComplete([&] {
            ++completions;
        });
        engine::Tween::Scale(o->transform(), {2, 2, 1}, 1e9f).SetEase(engine::Ease::OutBounce);
    }
    runner.Step(10);
    bench_support::RunFrames(state, [&] { runner.Step(1); });
    state.counters["running_tweens"] = engine::Tween::ActiveCount();
    benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

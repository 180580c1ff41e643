// BM_FrameOverhead: one frame of the core loop with 1,000 scene objects of two components each
// (empty Update), and the heap allocations a steady-state frame makes (allocs_per_frame).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"

namespace {

struct Empty : engine::Component {
    void Update() override {}
};
struct AlsoEmpty : engine::Component {
    void Update() override {}
};

void BM_FrameOverhead(benchmark::State& state) {
    engine::HeadlessRunner runner;
    for (int i = 0; i < 1000; ++i) {
        engine::SceneObject* o = engine::CreateObject("object");
        o->AddComponent<Empty>();
        o->AddComponent<AlsoEmpty>();
    }
    runner.Step(10);  // past every Start and into the steady state
    bench_support::RunFrames(state, [&] { runner.Step(1); });
}
BENCHMARK(BM_FrameOverhead)->Unit(benchmark::kMicrosecond);

}  // namespace

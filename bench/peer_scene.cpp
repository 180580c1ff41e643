// BM_PeerScene: the peer scene (peer_scene_world.h) played through the engine's real frame and, in the
// same run, through bare Box2D 2.4 driven by hand, to keep the engine's cost over Box2D in view.
//
// BM_PeerScene (20,000 frames a run) reports engine_us and raw_us per frame, ratio (engine / raw; the
// target is 1.1 or less) and median_ratio (the same from median frames, steady on a loaded machine;
// see side_by_side.h), allocs_per_frame of the engine's frame (target 0), the enters and jumps of
// each side (they must be equal; count_mismatch sums the differences) and position_gap, the summed distance between the two sides' boxes
// at the end.
//
// BM_PeerSceneOneSide/side:S/frames:F builds the scene and plays F frames of one side only (0 the
// engine, 1 Box2D), for instruction counts: run it under callgrind at 20,000 and at 0 frames and
// divide the difference by 20,000 (tools/peer_scene_instructions.sh does, and gives the ratio).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "peer_scene_world.h"
#include "side_by_side.h"

namespace {

using namespace peer_scene;

// ---------------------------------------------------------------------------------- benchmarks

void BM_PeerScene(benchmark::State& state) {
    EngineScene engineScene;
    RawScene raw;
    bench_support::TimeSideBySide(
        state, "allocs_per_frame", [&] { engineScene.Frame(); }, [&] { raw.Frame(); });
    float gap = 0;
    for (int i = 0; i < kBoxes; ++i) gap += (engineScene.BoxPosition(i) - raw.BoxPosition(i)).Length();
    const Counts& e = engineScene.counts;
    const Counts& r = raw.counts;
    state.counters["count_mismatch"] = std::abs(e.enters - r.enters) + std::abs(e.jumps - r.jumps);
    state.counters["engine_enters"] = engineScene.counts.enters;
    state.counters["raw_enters"] = raw.counts.enters;
    state.counters["engine_jumps"] = engineScene.counts.jumps;
    state.counters["raw_jumps"] = raw.counts.jumps;
    state.counters["position_gap"] = gap;
}
BENCHMARK(BM_PeerScene)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_PeerSceneOneSide(benchmark::State& state) {
    const bool engineSide = state.range(0) == 0;
    const int frames = int(state.range(1));
    state.SetLabel(engineSide ? "engine" : "raw");
    for (auto _ : state) {
        if (engineSide) {
            EngineScene scene;
            for (int f = 0; f < frames; ++f) scene.Frame();
        } else {
            RawScene scene;
            for (int f = 0; f < frames; ++f) scene.Frame();
        }
    }
}
BENCHMARK(BM_PeerSceneOneSide)
    ->ArgsProduct({{0, 1}, {0, kFrames}})
    ->ArgNames({"side", "frames"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// BM_RecordedFrame: one headless frame of a level run as the replays play it (the real "MainScene"
// on level 1 with the attempt watch and its run recorder looking at the log, the SDKs' event log and
// the transitions every frame), the character standing at its start, and the heap allocations such
// a frame makes (allocs_per_frame, target 0: a frame with nothing new to record allocates nothing).
//
// The first 3 s are played before timing, so the services' start-up answers are in.
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "app/game_setup.h"
#include "app/replay/level_run.h"
#include "engine/headless/headless_runner.h"

namespace {

void BM_RecordedFrame(benchmark::State& state) {
    engine::HeadlessRunner runner;
    GameSetup::Prepare();
    std::string error;
    auto run = Replay::StartLevelRun(Replay::ParseLevel("1"), error, [&runner] { runner.Step(1); });
    if (!run) {
        state.SkipWithError(error.c_str());
        return;
    }
    runner.Step(180);
    bench_support::RunFrames(state, [&] { runner.Step(1); });
}
BENCHMARK(BM_RecordedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

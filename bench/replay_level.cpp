// BM_ReplayLevel: frames per second of a headless replay of the combined test level, set-up
// included (a fresh runner, the game's set-up, the host scene and the level): the character runs
// right, hops and turns back over 600 frames (counter frames_per_second; target at least 20,000).
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/replay/headless_play.h"

namespace {

void BM_ReplayLevel(benchmark::State& state) {
    Replay::PlayOptions options;
    options.level = Replay::ParseLevel("TestLevel/Combined");
    options.maxFrames = 600;
    std::string error;
    const auto script = Replay::ParseInputScript(
        "10 right down\n125 right up\n125 left down\n145 left up\n145 right down\n300 jump down\n330 jump up\n", "bench",
        error);
    options.script = *script;
    long long frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto report = Replay::PlayHeadless(options, error);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!report) {
            state.SkipWithError(error.c_str());
            return;
        }
        frames += report->frames;
    }
    state.counters["frames_per_second"] = double(frames) / seconds;
}
BENCHMARK(BM_ReplayLevel)->Unit(benchmark::kMillisecond);

}  // namespace

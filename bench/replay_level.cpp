// BM_ReplayLevel: the 20 shipped levels replayed headless with their recorded solutions, one after
// another, set-up included (a fresh runner, the game's set-up, the host scene and the level each
// time). One iteration is all 20 replays: its time is their total wall time (target under 2 s);
// counter frames_per_second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/replay/headless_play.h"

namespace {

constexpr int kLevels = 20;

void BM_ReplayLevel(benchmark::State& state) {
    std::vector<Replay::PlayOptions> runs;
    std::string error;
    for (int n = 1; n <= kLevels; ++n) {
        Replay::PlayOptions options;
        options.level = Replay::ParseLevel(std::to_string(n));
        const std::string path = GREMBLE_CONTENT_DIR "/solutions/Level/Level_" + std::to_string(n) + ".txt";
        auto script = Replay::LoadInputScript(path, error);
        if (!script) {
            state.SkipWithError(error.c_str());
            return;
        }
        options.script = std::move(*script);
        runs.push_back(std::move(options));
    }
    long long frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const auto& options : runs) {
            const auto report = Replay::PlayHeadless(options, error);
            if (!report || report->result != Replay::Result::Win) {
                state.SkipWithError(report ? ("no win in " + options.level.path).c_str() : error.c_str());
                return;
            }
            frames += report->frames;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frames_per_second"] = double(frames) / seconds;
}
BENCHMARK(BM_ReplayLevel)->Unit(benchmark::kMillisecond);

}  // namespace

// BM_RemoteConfigLargeAnswer: a fetch and activation of a server answer with N keys (a file of about
// 14 bytes a key; 60,000 keys is about the request's 1 MiB), from the call to the activated values,
// with the cache written. BM_RemoteConfigFrameWhileParsing: the longest headless frame while such an
// answer is parsed, reported as max_frame_us; frames run the fetch's 0.4 s latency at 1/60 s each and
// the parse runs beside them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fmt/format.h>

#include "engine/headless/headless_runner.h"
#include "engine/services/services.h"

namespace {

struct LargeAnswer {
    std::filesystem::path dir;
    explicit LargeAnswer(int keys) {
        std::string pattern = (std::filesystem::temp_directory_path() / "gremble-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        std::ofstream out(dir / "values.json");
        out << '{';
        for (int i = 0; i < keys; ++i) out << fmt::format("\"k{:05}\": {}, ", i, i);
        out << "\"ads_interval\": 45}";
    }
    ~LargeAnswer() { std::filesystem::remove_all(dir); }
    engine::ServiceSetup Setup() const {
        engine::ServiceSetup setup;
        setup.remoteConfigFile = dir / "values.json";
        setup.writeFiles = true;
        setup.dataDirectory = dir;
        return setup;
    }
};

// Steps until the fetched values are active; calls `frame` with each frame's duration.
template <class F>
void FetchAndActivate(engine::HeadlessRunner& runner, F&& frame) {
    bool activated = false;
    engine::Services::remoteConfig().Fetch(0, [&](engine::TaskOutcome) {
        engine::Services::remoteConfig().Activate([&](engine::TaskOutcome, bool) { activated = true; });
    });
    for (int i = 0; i < 600 && !activated; ++i) {
        const auto start = std::chrono::steady_clock::now();
        runner.Step(1);
        frame(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_RemoteConfigLargeAnswer(benchmark::State& state) {
    const LargeAnswer answer(int(state.range(0)));
    for (auto _ : state) {
        engine::Services::Configure(answer.Setup());
        engine::HeadlessRunner runner;
        FetchAndActivate(runner, [](double) {});
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RemoteConfigLargeAnswer)->Arg(1000)->Arg(60000)->Unit(benchmark::kMillisecond);

void BM_RemoteConfigFrameWhileParsing(benchmark::State& state) {
    const LargeAnswer answer(60000);
    double longest = 0;
    for (auto _ : state) {
        engine::Services::Configure(answer.Setup());
        engine::HeadlessRunner runner;
        FetchAndActivate(runner, [&](double us) {
            longest = std::max(longest, us);
            // A window's frame: the parse gets the rest of the 1/60 s.
            std::this_thread::sleep_for(std::chrono::microseconds(16667 - std::min<long>(16667, long(us))));
        });
    }
    state.counters["max_frame_us"] = longest;
}
BENCHMARK(BM_RemoteConfigFrameWhileParsing)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

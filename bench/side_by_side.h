// Times the engine against bare Box2D in one benchmark loop: each iteration runs the engine's side,
// then the raw side, each timed on its own, so both see the same machine load.
//
// Counters: engine_us and raw_us per iteration, ratio (engine / raw, from the summed times),
// median_ratio (the median engine iteration over the median raw one: on a loaded machine the summed
// times swing with every descheduling, the medians hardly move) and the heap allocations of the
// engine's side per iteration under the name given (Box2D allocates through malloc, which is not
// counted). Includes alloc_counter.h: include this in exactly one file of a benchmark executable.
#pragma once
#include <algorithm>
#include <chrono>
#include <vector>

#include "alloc_counter.h"

namespace bench_support {

template <class EngineSide, class RawSide>
void TimeSideBySide(benchmark::State& state, const char* allocsName, EngineSide&& engineSide, RawSide&& rawSide) {
    using Clock = std::chrono::steady_clock;
    using Us = std::chrono::duration<double, std::micro>;
    std::vector<double> engineTimes, rawTimes;  // made before the loop: the counted side allocates nothing
    engineTimes.reserve(std::size_t(state.max_iterations));
    rawTimes.reserve(std::size_t(state.max_iterations));
    long long allocs = 0;
    for (auto _ : state) {
        const long long before = AllocCount();
        const auto t0 = Clock::now();
        engineSide();
        allocs += AllocCount() - before;  // inside the engine's time, not the raw side's
        const auto t1 = Clock::now();
        rawSide();
        const auto t2 = Clock::now();
        engineTimes.push_back(Us(t1 - t0).count());
        rawTimes.push_back(Us(t2 - t1).count());
    }
    if (engineTimes.empty()) return;
    double engineSum = 0, rawSum = 0;
    for (std::size_t i = 0; i < engineTimes.size(); ++i) {
        engineSum += engineTimes[i];
        rawSum += rawTimes[i];
    }
    const double n = double(engineTimes.size());
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["engine_us"] = engineSum / n;
    state.counters["raw_us"] = rawSum / n;
    state.counters["ratio"] = engineSum / rawSum;
    state.counters["median_ratio"] = median(engineTimes) / median(rawTimes);
    state.counters[allocsName] = double(allocs) / n;
}

}  // namespace bench_support

// Times the engine against bare Box2D in one benchmark loop: each iteration runs the engine's side,
// then the raw side, each timed on its own, so both see the same machine load.
//
// Counters: engine_us and raw_us per iteration, ratio (engine / raw) and the heap allocations of the
// engine's side per iteration under the name given (Box2D allocates through malloc, which is not
// counted). Includes alloc_counter.h: include this in exactly one file of a benchmark executable.
#pragma once
#include <chrono>

#include "alloc_counter.h"

namespace bench_support {

template <class EngineSide, class RawSide>
void TimeSideBySide(benchmark::State& state, const char* allocsName, EngineSide&& engineSide, RawSide&& rawSide) {
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, rawTime{};
    long long allocs = 0, iterations = 0;
    for (auto _ : state) {
        const long long before = AllocCount();
        const auto t0 = Clock::now();
        engineSide();
        const auto t1 = Clock::now();
        allocs += AllocCount() - before;
        rawSide();
        const auto t2 = Clock::now();
        engineTime += t1 - t0;
        rawTime += t2 - t1;
        ++iterations;
    }
    using Us = std::chrono::duration<double, std::micro>;
    const double n = double(iterations ? iterations : 1);
    state.counters["engine_us"] = Us(engineTime).count() / n;
    state.counters["raw_us"] = Us(rawTime).count() / n;
    state.counters["ratio"] = Us(engineTime).count() / Us(rawTime).count();
    state.counters[allocsName] = double(allocs) / n;
}

}  // namespace bench_support

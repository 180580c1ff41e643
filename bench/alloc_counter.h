// Counts heap allocations in a benchmark: include in exactly one file of a benchmark executable.
//
// The counting operator new of alloc_hook.h; RunFrames reports a benchmark's allocations per frame.
#pragma once
#include <benchmark/benchmark.h>

#include "alloc_hook.h"

namespace bench_support {

// Runs `frame` once per benchmark iteration and reports the heap allocations it made per call as the
// counter allocs_per_frame.
template <class Frame>
void RunFrames(benchmark::State& state, Frame&& frame) {
    const long long before = AllocCount();
    long long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(AllocCount() - before) / double(frames ? frames : 1);
}
}  // namespace bench_support

// Counts heap allocations in a benchmark: include in exactly one file of a benchmark executable.
//
// Replaces the global operator new/delete; AllocCount() is the number of allocations so far.
#pragma once
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

// Every replaced new below allocates with malloc, so free is the matching release; g++ cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench_support {
inline std::atomic<long long> g_allocs{0};
inline long long AllocCount() { return g_allocs.load(std::memory_order_relaxed); }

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

void* operator new(std::size_t n) {
    bench_support::g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, std::align_val_t a) {
    bench_support::g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::aligned_alloc(std::size_t(a), (n + std::size_t(a) - 1) / std::size_t(a) * std::size_t(a)))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

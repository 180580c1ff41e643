// Counts heap allocations in a program: include in exactly one file of an executable.
//
// Replaces the global operator new/delete (every C++ container, string and std::function allocates
// through them); AllocCount() is the number of allocations so far. No benchmark library, so the
// WebAssembly build's frame timing program (bench/web/) counts with the same code as the native one.
#pragma once
#include <atomic>
#include <cstdlib>
#include <new>

// Every replaced new below allocates with malloc, so free is the matching release; g++ cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench_support {
inline std::atomic<long long> g_allocs{0};
inline long long AllocCount() { return g_allocs.load(std::memory_order_relaxed); }
// Called at each allocation when set (a program that looks for where it allocates).
inline void (*g_onAlloc)() = nullptr;
inline void Counted() {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (g_onAlloc) g_onAlloc();
}
}  // namespace bench_support

void* operator new(std::size_t n) {
    bench_support::Counted();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, std::align_val_t a) {
    bench_support::Counted();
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

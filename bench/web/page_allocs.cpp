// The page's heap allocation count (gremble_page_allocs, cmake/web_targets.cmake): the counting
// operator new of alloc_hook.h linked into the game's page, and two numbers for the page's driver
// (tools/web-test/page_bench.mjs) that allocate nothing to answer, so reading them between frames
// leaves the count as the frames made it:
//   gremble_alloc_count()   operator new calls since the page started
//   gremble_frame_count()   the engine frames run
//   gremble_trace_allocs(n) the stacks of the next n allocations go to Module.allocStacks (the page is
//                           linked with its function names), to find where a frame allocates
#include <emscripten/emscripten.h>

#include "bench/alloc_hook.h"
#include "engine/core/time.h"

namespace {
int g_traces = 0;
// Called by the counting operator new for each allocation.
void TraceAllocation() {
    if (g_traces <= 0) return;
    --g_traces;
    EM_ASM((Module.allocStacks = Module.allocStacks || []).push(new Error().stack));
}
[[maybe_unused]] const bool g_hooked = (bench_support::g_onAlloc = TraceAllocation, true);
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void gremble_trace_allocs(int n) { g_traces = n; }
EMSCRIPTEN_KEEPALIVE double gremble_alloc_count() { return double(bench_support::AllocCount()); }
EMSCRIPTEN_KEEPALIVE double gremble_frame_count() { return double(engine::Time::frameCount()); }
}

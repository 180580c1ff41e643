// frame_timing: the engine's frame on the peer scene (its engine side, peer_scene_world.h) and a
// level's frame (the combined test level, combined_level_run.h), timed by the same code in the
// native build and in the WebAssembly build under node, so tools/web/bench_frames.sh can put the two
// side by side as a ratio, with the heap allocations a steady frame makes on each (target 0).
//
// Each scene is warmed up, then timed in 9 batches of frames (some 40 ms each); a line gives the
// median batch's time per frame, which a loaded machine moves far less than the mean, and one the
// allocations per frame over all the batches:
//   peer_scene_us 17.02
//   peer_scene_allocs 0.000
//   level_frame_us 1.97
//   level_frame_allocs 0.000
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "bench/alloc_hook.h"
#include "bench/combined_level_run.h"
#include "bench/peer_scene_world.h"

namespace {

constexpr int kBatches = 9;

// The median over kBatches batches of `frames` frames each, in microseconds a frame.
template <class Frame>
double MedianFrameUs(int frames, Frame&& frame) {
    using Clock = std::chrono::steady_clock;
    std::array<double, kBatches> batches{};  // not a vector: the timing allocates nothing itself
    for (int b = 0; b < kBatches; ++b) {
        const auto t0 = Clock::now();
        for (int f = 0; f < frames; ++f) frame();
        batches[std::size_t(b)] = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / frames;
    }
    std::nth_element(batches.begin(), batches.begin() + kBatches / 2, batches.end());
    return batches[kBatches / 2];
}

// The timing line `name_us` and the allocation line `name_allocs` of one scene.
template <class Frame>
void Report(const char* name, int frames, Frame&& frame) {
    const long long before = bench_support::AllocCount();
    const double us = MedianFrameUs(frames, frame);
    const double allocs = double(bench_support::AllocCount() - before) / double(frames * kBatches);
    std::printf("%s_us %.2f\n%s_allocs %.3f\n", name, us, name, allocs);
}

}  // namespace

int main() {
    {
        peer_scene::EngineScene scene;
        for (int f = 0; f < 500; ++f) scene.Frame();
        Report("peer_scene", 2000, [&] { scene.Frame(); });
    }
    {
        bench_support::CombinedLevelRun run;
        if (!run.ready()) {
            std::fprintf(stderr, "frame_timing: the combined test level did not load\n");
            return 1;
        }
        // The restart is part of every timed frame here; it is a few comparisons.
        Report("level_frame", 20000, [&] {
            run.Step();
            run.RestartIfOut();
        });
    }
    return 0;
}

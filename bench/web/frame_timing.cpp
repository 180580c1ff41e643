// frame_timing: the engine's frame on the peer scene (its engine side, peer_scene_world.h) and a
// level's frame (the combined test level, combined_level_run.h), timed by the same code in the
// native build and in the WebAssembly build under node, so tools/web/bench_frames.sh can put the two
// side by side as a ratio.
//
// Each scene is warmed up, then timed in 9 batches of frames (some 40 ms each); a line gives the
// median batch's time per frame, which a loaded machine moves far less than the mean:
//   peer_scene_us 17.02
//   level_frame_us 1.97
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/combined_level_run.h"
#include "bench/peer_scene_world.h"

namespace {

constexpr int kBatches = 9;

// The median over kBatches batches of `frames` frames each, in microseconds a frame.
template <class Frame>
double MedianFrameUs(int frames, Frame&& frame) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> batches;
    for (int b = 0; b < kBatches; ++b) {
        const auto t0 = Clock::now();
        for (int f = 0; f < frames; ++f) frame();
        batches.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / frames);
    }
    std::nth_element(batches.begin(), batches.begin() + kBatches / 2, batches.end());
    return batches[kBatches / 2];
}

}  // namespace

int main() {
    {
        peer_scene::EngineScene scene;
        for (int f = 0; f < 500; ++f) scene.Frame();
        std::printf("peer_scene_us %.2f\n", MedianFrameUs(2000, [&] { scene.Frame(); }));
    }
    {
        bench_support::CombinedLevelRun run;
        if (!run.ready()) {
            std::fprintf(stderr, "frame_timing: the combined test level did not load\n");
            return 1;
        }
        // The restart is part of every timed frame here; it is a few comparisons.
        std::printf("level_frame_us %.2f\n", MedianFrameUs(20000, [&] {
                        run.Step();
                        run.RestartIfOut();
                    }));
    }
    return 0;
}

// BM_TransitionFrame: one headless frame of the combined test level with the shipped cutout overlay
// closing over it (the animation, the stencil material, the UI draw list), and the heap allocations
// such a frame makes (allocs_per_frame, target 0).
//
// The overlay's closing state is played again every 45 frames (0.9 s), so every timed frame is a
// frame of a transition in progress.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/headless/headless_runner.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"
#include "tests/support/content_setup.h"

namespace {

void BM_TransitionFrame(benchmark::State& state) {
    engine::HeadlessRunner::Options options;
    options.frameDelta = 0.02f;
    engine::HeadlessRunner runner(options);
    GameSetup::Prepare();
    if (!testing_support::InstantiateTemplate("TestLevel/Combined") ||
        !testing_support::InstantiateTemplate("UI/CutoutMaskLoadingScene")) {
        state.SkipWithError("the combined test level or the cutout overlay did not load");
        return;
    }
    runner.Step(30);
    auto* cutout = GameEngine::Core::Loading::CutoutMaskLoadingScene::Instance();
    cutout->ZoomIn({0, 0});
    runner.Step(60);  // the first transition's completion has run; buffers have their sizes
    int frame = 0;
    bench_support::RunFrames(state, [&] {
        if (++frame % 45 == 0) cutout->animator->Play("Load_1");
        runner.Step(1);
    });
}
BENCHMARK(BM_TransitionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

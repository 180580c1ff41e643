// BM_RenderFrame: one whole frame of the demo scene at 540 × 960, drawn with OpenGL (Mesa's software
// renderer offscreen when there is no GPU), finished with glFinish so the drawing is inside the
// timing; also the draw calls and heap allocations per frame (allocs_per_frame).
//
// "CPU" is the calling thread's time. Mesa's llvmpipe rasterises on worker threads of its own, so
// "Time" (wall clock, glFinish included) is the frame's real cost; LP_NUM_THREADS=0 puts all of the
// rasterising on the calling thread.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/platform/desktop/demo_controller.h"
#include "engine/platform/desktop/demo_scene.h"
#include "engine/platform/desktop/desktop_session.h"
#include "engine/platform/desktop/gl.h"
#include "engine/scene/scene_manager.h"

namespace {

void BM_RenderFrame(benchmark::State& state) {
    engine::desktop::DesktopSession session;
    engine::desktop::DesktopSession::Options o;
    o.window.offscreen = true;
    o.window.vsync = false;
    o.artDirectory = GREMBLE_CONTENT_DIR "/art";
    if (!session.Open(o)) {
        state.SkipWithError(session.error().c_str());
        return;
    }
    engine::desktop::RegisterDemoScenes(session.art());
    session.renderSystem().SetDrawListSource([] { return engine::desktop::DemoController::ActiveDrawList(); });
    engine::SceneManager::LoadScene("demo");
    for (int i = 0; i < 30; ++i) session.Frame(1.0f / 60);  // past start-up, text cached
    glFinish();
    bench_support::RunFrames(state, [&] {
        session.Frame(1.0f / 60);
        glFinish();
    });
    state.counters["draw_calls"] = session.renderer().drawCallsLastFrame();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace

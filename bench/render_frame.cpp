// BM_RenderFrame: one whole frame of the demo scene at 540 × 960, drawn with OpenGL (Mesa's software
// renderer offscreen when there is no GPU), finished with glFinish so the drawing is inside the
// timing; also the draw calls and heap allocations per frame (allocs_per_frame).
//
// BM_RenderParticlesFrame: the same with a death-sized burst fired every 0.6 s over a steady trail, so
// particles are born, drawn and die every frame; also the particles drawn in the last frame.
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
#include "engine/particles/particle_effect.h"
#include "engine/scene/scene_manager.h"

namespace {

// The demo scene open offscreen and past start-up (text cached); false, with the benchmark skipped,
// when no window can be opened.
bool OpenDemo(benchmark::State& state, engine::desktop::DesktopSession& session) {
    engine::desktop::DesktopSession::Options o;
    o.window.offscreen = true;
    o.window.vsync = false;
    o.artDirectory = GREMBLE_CONTENT_DIR "/art";
    if (!session.Open(o)) {
        state.SkipWithError(session.error().c_str());
        return false;
    }
    engine::desktop::RegisterDemoScenes(session.art());
    session.renderSystem().SetDrawListSource([] { return engine::desktop::DemoController::ActiveDrawList(); });
    engine::SceneManager::LoadScene("demo");
    for (int i = 0; i < 30; ++i) session.Frame(1.0f / 60);
    return true;
}

void BM_RenderFrame(benchmark::State& state) {
    engine::desktop::DesktopSession session;
    if (!OpenDemo(state, session)) return;
    glFinish();
    bench_support::RunFrames(state, [&] {
        session.Frame(1.0f / 60);
        glFinish();
    });
    state.counters["draw_calls"] = session.renderer().drawCallsLastFrame();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

void BM_RenderParticlesFrame(benchmark::State& state) {
    engine::desktop::DesktopSession session;
    if (!OpenDemo(state, session)) return;
    auto* burst = engine::CreateObject("burst")->AddComponent<engine::ParticleEffect>();
    burst->maxParticles = 400;
    burst->rate = 60;
    burst->burst = 36;
    burst->lifetime = 0.6f;
    burst->speed = 4;
    burst->gravity = {0, -6};
    burst->sprite = session.art().Get("particle_dot");
    burst->Play();
    int frame = 0;
    // Two cycles of bursts before timing, so the pool and the draw buffers are at their steady size.
    auto step = [&] {
        if (++frame % 36 == 0) burst->Play();
        session.Frame(1.0f / 60);
    };
    for (int i = 0; i < 72; ++i) step();
    glFinish();
    bench_support::RunFrames(state, [&] {
        step();
        glFinish();
    });
    state.counters["draw_calls"] = session.renderer().drawCallsLastFrame();
    state.counters["particles"] = double(burst->particles().size());
}
BENCHMARK(BM_RenderParticlesFrame)->Unit(benchmark::kMillisecond);

}  // namespace

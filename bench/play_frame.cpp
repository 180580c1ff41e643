// BM_PlayFrame: one headless frame of play on the combined test level with the character holding
// right, and the heap allocations a steady-state frame makes (allocs_per_frame, target 0).
//
// The level is run once end to end before timing, so its one-shot triggers have fired; during the
// timed loop the character is put back at its start whenever it runs out of the level (or dies on
// it), with the clock paused.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "combined_level_run.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/recording_audio_backend.h"

namespace {

void BM_PlayFrame(benchmark::State& state) {
    bench_support::CombinedLevelRun run;
    if (!run.ready()) {
        state.SkipWithError("the combined test level did not load");
        return;
    }
    // The recording back-end keeps every step sound it was asked for; that history is the test
    // harness's, not the game's, so it is sized up front.
    if (auto* recording = dynamic_cast<engine::RecordingAudioBackend*>(&engine::AudioManager::Get().backend()))
        recording->Reserve(1 << 20);

    bench_support::RunFrames(state, [&] {
        run.Step();
        state.PauseTiming();
        run.RestartIfOut();
        state.ResumeTiming();
    });
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

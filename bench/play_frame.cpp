// BM_PlayFrame: one headless frame of play on the combined test level with the character holding
// right, and the heap allocations a steady-state frame makes (allocs_per_frame, target 0).
//
// The level is run once end to end before timing, so its one-shot triggers have fired; during the
// timed loop the character is put back at its start whenever it runs out of the level (or dies on
// it), with the clock paused.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/headless/headless_runner.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/core/level.h"
#include "tests/support/content_setup.h"

namespace {

void BM_PlayFrame(benchmark::State& state) {
    engine::HeadlessRunner runner;
    GameSetup::Prepare();  // types, and the sprites the templates name
    testing_support::InstantiateTemplate("Prefabs/GameSound");
    engine::SceneObject* root = testing_support::InstantiateTemplate("TestLevel/Combined");
    if (!root) {
        state.SkipWithError("the combined test level did not load");
        return;
    }
    Core::InputController* input = root->GetComponent<Level>()->Input();
    engine::Transform& character = input->gameObject().transform();
    const engine::Vec3 start = character.position();
    auto restartIfOut = [&] {
        if (character.position().x < start.x + 50 && character.position().y > -5 &&
            input->gameObject().activeSelf())
            return false;
        character.SetPosition(start);
        input->gameObject().SetActive(true);
        input->lockInput = false;
        input->reverseInput = false;
        return true;
    };
    input->PressRight(true);
    runner.StepUntil([&] { return restartIfOut(); }, 60 * 60);
    runner.Step(60);
    // The recording back-end keeps every step sound it was asked for; that history is the test
    // harness's, not the game's, so it is sized up front.
    if (auto* recording = dynamic_cast<engine::RecordingAudioBackend*>(&engine::AudioManager::Get().backend()))
        recording->Reserve(1 << 20);

    bench_support::RunFrames(state, [&] {
        runner.Step(1);
        state.PauseTiming();
        restartIfOut();
        state.ResumeTiming();
    });
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

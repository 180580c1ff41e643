// SoakRun: setting up the boot run, the frame loop and what is read from the log.
#include "tests/soak/soak_run.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/replay/data_directory.h"
#include "app/service_options.h"
#include "engine/audio/audio_manager.h"
#include "engine/headless/headless_runner.h"
#include "engine/platform/preferences_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "flow/data.h"
#include "flow/game_controller.h"
#include "tests/soak/live_voices.h"

namespace soak {
namespace {

// Boots the game headless and plays it one frame at a time, collecting a SoakResult. In each round
// the player presses, the runner steps, and then the log, scene, level and object count are read.
// ReadLog counts every exception but keeps the text of only the first kMaxKept, and empties the
// log so that no line is counted twice.
void ReadLog(engine::HeadlessRunner& runner, SoakResult& result) {
    for (const engine::LogLine& line : runner.log().Lines()) {
        if (line.type == engine::LogType::Error) ++result.errorCount;
        if (line.type != engine::LogType::Exception) continue;
        if (result.exceptions.size() < kMaxKept)
            result.exceptions.push_back(fmt::format("frame {0}: {1}", runner.frames(), line.message));
        ++result.exceptionCount;
    }
    runner.log().Clear();
}

}  // namespace

// `every` must not be 0, since the frame number is divided by it. With no frames to play, samples
// stays empty.
SoakResult RunSoak(std::uint64_t seed, std::int64_t frames, std::int64_t every) {
    SoakResult result;
    // Declared before the runner, so it is destroyed after it.
    Replay::DataDirectory data("", Replay::Saves::Scratch);
    if (!ServiceOptions::Apply(App::CommandLine{}, result.setupError)) return result;
    engine::HeadlessRunner runner;
    engine::AudioManager::Get().UseBackend(std::make_unique<LiveVoices>());
    GameSetup::Prepare();
    if (!runner.StartScene("BootScene")) {
        result.setupError = "no scene named 'BootScene'";
        return result;
    }
    RandomPlayer player(runner, seed);
    // The largest value, so the first count after each reset always replaces it: counts of 40, 55
    // and 41 leave a floor of 40.
    std::size_t floor = SIZE_MAX;
    while (runner.frames() < frames) {
        player.Act();
        runner.Step(1);
        ReadLog(runner, result);
        result.scenes.insert(engine::SceneManager::ActiveScene().name());
        result.highestLevel = std::max(result.highestLevel, GameController::CurrentLevel.get());
        floor = std::min(floor, CountPersistentObjects());
        // With 2500 frames and `every` at 1000, samples fall at 1000, 2000 and 2500; a last frame
        // that is also a multiple gives just one.
        if (runner.frames() % every == 0 || runner.frames() == frames) {
            result.samples.push_back(Measure(runner.frames()));
            result.samples.back().persistentFloor = floor;
            floor = SIZE_MAX;
        }
    }
    // Roots with the same name add up, so a duplicate shows as a count of 2.
    for (const auto& root : engine::SceneManager::PersistentScene().roots()) ++result.persistentAtEnd[root->name()];
    result.levelReached = GameEngine::Data::Level();
    result.presses = player.counts();
    result.digest = player.digest();
    engine::PreferencesStore::Default().Save();
    return result;
}

}  // namespace soak

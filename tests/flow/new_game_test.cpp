// The first and later launches against the real preferences file, and the music and sound switches
// with the audio manager's global volumes.
#include "flow/new_game_defaults.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/audio_manager.h"
#include "engine/headless/headless_runner.h"
#include "engine/services/vibration/recording_vibration.h"
#include "flow/data.h"
#include "framework/core/settings/game_utils_settings.h"
#include "tests/support/no_free_file_descriptors.h"
#include "tests/support/prefs_fixture.h"
#include "tests/support/sound_setup.h"

using GameEngine::Data;
namespace GameUtils = GameEngine::GameUtils;
namespace NewGame = GameEngine::NewGame;

namespace {

// Plays whole app launches against a real preferences file. A test calls Boot for one launch,
// Relaunch to begin another run, then Boot again, and reads what survived through Data, GameUtils,
// the audio manager's volumes and the file itself. A case may also write the file by hand before
// its first Boot to stand for an earlier run.
class LaunchFixture : public testing_support::PrefsFixture {
protected:
    // What the boot does at every start.
    void Boot() {
        // On a first launch the switches exist only once the defaults are written, so applying
        // them has to come second.
        NewGame::WriteDefaults();
        NewGame::ApplySettingsAtStart();
    }
    engine::HeadlessRunner runner;
    testing_support::SoundSetup sounds;
    engine::ScopedRecordingVibration vibration;
};

}  // namespace

TEST_F(LaunchFixture, TheFirstLaunchWritesANewGame) {
    Boot();
    // Reading the file rather than Data shows that the new game was saved, not just held in
    // memory.
    const nlohmann::json file = File();
    EXPECT_EQ(file["#die"], 3);
    EXPECT_EQ(file["#level"], 1);
    EXPECT_EQ(file["#app_open"], 1);
    EXPECT_EQ(file["#control_visibility"], 1);
    EXPECT_EQ(file["#music"], 1);
    EXPECT_EQ(file["#sound"], 1);
    EXPECT_EQ(file["#vibration"], 1);
    EXPECT_EQ(file["#new_game"], 1);
    EXPECT_EQ(vibration->Count(engine::RecordingVibration::Call::Init), 1);
}

TEST_F(LaunchFixture, ALaterLaunchOnlyCountsTheStartAndReappliesTheChoices) {
    Boot();
    // Each choice differs from what a new game writes (switches 1, level 1), so a second Boot that
    // wrote the defaults again would show.
    GameUtils::SetCanPlayMusic(false);
    GameUtils::SetCanPlaySoundFx(false);
    GameUtils::SetCanVibration(false);
    Data::SetLevel(6);
    Relaunch();
    // Turning the switches off has already set both volumes to 0. Raising them to 1 here means the
    // zeros checked below can come only from the second Boot.
    engine::AudioManager::Get().SetMusicVolume(1);
    engine::AudioManager::Get().SetSfxVolume(1);
    Boot();
    // The first Boot stored 1 and the second adds one. The 3 deaths are still those the first
    // launch wrote.
    EXPECT_EQ(Data::AppOpenCount(), 2);
    EXPECT_EQ(Data::Level(), 6);
    EXPECT_EQ(Data::NumberOfDeath(), 3);
    EXPECT_FALSE(GameUtils::CanPlayMusic());
    EXPECT_FALSE(GameUtils::CanVibration());
    EXPECT_EQ(engine::AudioManager::Get().musicVolume(), 0);
    EXPECT_EQ(engine::AudioManager::Get().sfxVolume(), 0);
}

TEST_F(LaunchFixture, OneOddValueInTheFileKeepsTheRestOfTheProgress) {
    // The stored #new_game of 1 stops the defaults from being written, so the dropped 3.0 stays
    // absent and reads as 0, not as a new game's 3. The text "4" counts as 0 starts, and this
    // launch makes it 1.
    std::ofstream(dir_ / "preferences.json")
        << R"({"#level": 6, "#die": 3.0, "#app_open": "4", "#music": 0, "#new_game": 1})";
    Boot();
    EXPECT_EQ(Data::Level(), 6) << "no new game";
    EXPECT_FALSE(GameUtils::CanPlayMusic());
    EXPECT_EQ(Data::NumberOfDeath(), 0) << "the dropped value reads as absent";
    EXPECT_EQ(Data::AppOpenCount(), 1) << "a text under an integer key reads as absent";
    EXPECT_EQ(runner.log().Messages(engine::LogType::Warning).size(), 2u)
        << "one for the dropped value, one for the text read as an integer";
}

TEST_F(LaunchFixture, AFileThatCannotBeReadIsNotOverwrittenByANewGame) {
    const std::string progress = R"({"#level": 9, "#new_game": 1})";
    std::ofstream(dir_ / "preferences.json") << progress;
    {
        // The store is first opened while no descriptor is free, so its read fails. The block ends
        // before Boot, so descriptors are free again and a save would be able to reach the file if
        // one were tried.
        testing_support::NoFreeFileDescriptors limit;
        engine::PreferencesStore::Default();
    }
    Boot();
    EXPECT_EQ(Data::Level(), 1) << "this run plays as a new game";
    std::ifstream in(dir_ / "preferences.json");
    // The comparison is on the whole text, so even a save that kept the same values in another
    // layout would fail it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), progress);
    Relaunch();
    EXPECT_EQ(Data::Level(), 9);
}

TEST_F(LaunchFixture, TurningASwitchSetsItsChannelVolumeAtOnce) {
    GameUtils::SetCanPlayMusic(false);
    EXPECT_EQ(engine::AudioManager::Get().musicVolume(), 0);
    EXPECT_EQ(File()["#music"], 0);
    GameUtils::SetCanPlaySoundFx(false);
    EXPECT_EQ(engine::AudioManager::Get().sfxVolume(), 0);
    // Only the sound is turned back on; the music volume staying at 0 shows that the two channels
    // do not share a value.
    GameUtils::SetCanPlaySoundFx(true);
    EXPECT_EQ(engine::AudioManager::Get().sfxVolume(), 1);
    EXPECT_EQ(engine::AudioManager::Get().musicVolume(), 0);
}

TEST_F(LaunchFixture, CuesStillPlayWithTheSoundOffAtZeroVolume) {
    GameUtils::SetCanPlaySoundFx(false);
    GameSound::PlayJump();
    // The switch mutes by volume and does not skip the cue: the sound is still started once, at
    // volume 0.
    ASSERT_EQ(sounds.Started("jump"), 1);
    EXPECT_EQ(sounds.audio->sounds().back().startVolume, 0);
}

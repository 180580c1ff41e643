// The shipped "BootScene" at the game's step with no ads to fill: the first launch's count, the loading
// text, the hand-off at 10 s and the lobby 1 s later.
#include <gtest/gtest.h>

#include <fstream>

#include <fmt/format.h>

#include "engine/audio/audio_manager.h"
#include "engine/services/services.h"
#include "flow/data.h"
#include "flow/game_controller.h"
#include "flow/game_entry.h"
#include "flow/lobby_controller.h"
#include "gameplay/sound/game_sound.h"
#include "sdk/mediation/mediation_manager.h"
#include "tests/flow/main_scene_fixture.h"

namespace {

// Each test starts the shipped scene itself. SetUp configures the services first, then creates the
// runner and prepares the game, which is why the runner is a pointer and not a plain member.
class BootScene : public testing_support::PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        engine::ServiceSetup setup;
        setup.profile = engine::LoadServiceProfile(GREMBLE_SOURCE_DIR "/content/services/no-fill.json");
        engine::Services::Configure(std::move(setup));
        runner = std::make_unique<engine::HeadlessRunner>(main_scene_test::GameStep());
        GameSetup::Prepare();
    }
    void TearDown() override {
        // The runner goes before the services it ran on are replaced by the default setup.
        runner.reset();
        engine::Services::Configure({});
        PrefsFixture::TearDown();
    }
    std::unique_ptr<engine::HeadlessRunner> runner;
};

}  // namespace

TEST_F(BootScene, AFirstLaunchCountsOneStartCyclesTheTextAndOpensTheLobbyAfterTenSeconds) {
    ASSERT_TRUE(runner->StartScene("BootScene"));
    GameEntry* entry = engine::FindFirstActive<GameEntry>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(GameEngine::Data::AppOpenCount(), 1) << "the defaults come before the count";
    EXPECT_FALSE(QuorvaneSDK::MediationManager::CanOpenResume) << "stored level 1";
    const char* steps[] = {"Loading ", "Loading . ", "Loading . . ", "Loading . . . ", "Loading "};
    // The text is read before each advance, so the five readings fall 0, 0.26, 0.52, 0.78 and 1.04
    // s after the start; the last expects the cycle to be back at its first text.
    for (const char* step : steps) {
        EXPECT_EQ(entry->txt_loading->text, step);
        runner->Step(13);  // 0.26 s
    }
    while (entry->isLoadingScene && runner->frames() < 600) runner->Step();
    // The loop above gives up at frame 600, which is 12 s, so a hand-off that never comes fails
    // here instead of hanging. The tolerance is one and a half frames of 0.02 s.
    EXPECT_NEAR(runner->runtime().time().time, 10.0, 0.03) << "the hand-off on time with no app-open ad";
    EXPECT_FALSE(entry->obj_loading->activeSelf());
    EXPECT_EQ(GameController::CurrentLevel, 1);
    // 49 frames are 0.98 s, still short of the load; the 4 after them make 1.06 s, so the lobby
    // has to arrive between the two checks.
    runner->Step(49);
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "BootScene");
    runner->Step(4);
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "LobbyScene") << "1.0 s after the hand-off";
    EXPECT_NE(engine::FindFirstActive<LobbyController>(), nullptr);
    EXPECT_FALSE(LobbyController::FromEntryScene);
    EXPECT_EQ(engine::FindFirstActive<GameEntry>(), entry) << "the boot controller stays for the run";
}

// A save whose new-game marker is missing or odd still holds the player's progress: the boot keeps
// every value the file has, gives only the absent ones their new-game values, and says so.
class MarkerlessSave : public BootScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(MarkerlessSave, KeepsItsProgressThroughTheBoot) {
    // Doubled braces are literal ones for fmt. The parameter brings its own trailing comma, so the
    // empty one still leaves valid JSON that starts at "#level".
    std::ofstream(dir_ / "preferences.json")
        << fmt::format(R"({{{0} "#level": 7, "#die": 2, "#sound": 0, "#app_open": 4}})", GetParam());
    // SetUp has already run by now, so the default store is reset for the boot to read the file
    // just written.
    engine::PreferencesStore::ResetDefault();
    engine::LogCapture log;
    ASSERT_TRUE(runner->StartScene("BootScene"));
    // 800 frames are 16 s, comfortably past the 11 s the boot takes to reach the lobby.
    ASSERT_TRUE(runner->StepUntil([] { return engine::SceneManager::ActiveScene().name() == "LobbyScene"; }, 800));
    EXPECT_EQ(GameController::CurrentLevel, 7);
    EXPECT_EQ(GameEngine::Data::Level(), 7);
    EXPECT_EQ(GameEngine::Data::NumberOfDeath(), 2);
    EXPECT_FALSE(GameEngine::GameUtils::CanPlaySoundFx());
    EXPECT_EQ(engine::AudioManager::Get().sfxVolume(), 0);
    // The 4 starts in the file plus this launch.
    EXPECT_EQ(GameEngine::Data::AppOpenCount(), 5);
    EXPECT_TRUE(GameEngine::GameUtils::CanPlayMusic()) << "absent: the new-game value";
    EXPECT_TRUE(GameEngine::GameUtils::CanVibration());
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "The save has no new-game marker but holds progress: kept #die, #level, #app_open, "
                        "#sound; only the values it lacks were set to a new game's"),
              1);
    // The file itself is read back: the marker must now be 1, so that the next launch finds an
    // ordinary save, with the level untouched.
    const nlohmann::json file = File();
    EXPECT_EQ(file["#new_game"], 1);
    EXPECT_EQ(file["#level"], 7);
}

// The markers are a fractional number type, an array and none at all; each must lead to the same
// result.
INSTANTIATE_TEST_SUITE_P(Markers, MarkerlessSave,
                         ::testing::Values(R"("#new_game": 1.0,)", R"("#new_game": [1],)", ""));

// Play and home, 50 times from the boot, as a player taps them: the scenes that place the sound cues
// bring a copy at every load, and the objects kept across loads stay as many as after the first trip.
TEST_F(BootScene, PlayAndHomeFiftyTimesKeepTheSameObjectsAcrossLoads) {
    ASSERT_TRUE(runner->StartScene("BootScene"));
    const auto reach = [&](const char* scene) {
        return runner->StepUntil([&] { return engine::SceneManager::ActiveScene().name() == scene; }, 1500);
    };
    const auto soundCopies = [] {
        int n = 0;
        // Each match adds 1, as the condition is a bool. Inactive copies are left out, and null
        // entries are passed over before the cast.
        for (engine::Component* c : engine::AllComponents()) n += c && c->isActiveAndEnabled() && dynamic_cast<GameSound*>(c);
        return n;
    };
    ASSERT_TRUE(reach("LobbyScene"));
    std::size_t kept = 0;
    for (int trip = 0; trip < 50; ++trip) {
        SCOPED_TRACE(trip);
        runner->Step(60);
        // The lobby is looked up anew on each trip, because a pointer from the trip before belongs
        // to a scene that has since been replaced.
        LobbyController* lobby = engine::FindFirstActive<LobbyController>();
        ASSERT_NE(lobby, nullptr);
        runner->Tap(lobby->btn_play->gameObject(), 1);
        ASSERT_TRUE(reach("MainScene"));
        runner->Step(90);
        GameController* level = engine::FindFirstActive<GameController>();
        ASSERT_NE(level, nullptr);
        runner->Tap(level->btn_home->gameObject(), 1);
        ASSERT_TRUE(reach("LobbyScene"));
        runner->Step(1);
        EXPECT_EQ(soundCopies(), 1);
        const std::size_t now = engine::SceneManager::PersistentScene().roots().size();
        // The baseline is taken after the first full trip, so objects that are made once on a
        // first visit do not count as growth. One object leaked per trip would already fail at
        // trip 1.
        if (trip == 0) kept = now;
        ASSERT_EQ(now, kept);
    }
    EXPECT_NE(GameSound::Instance(), nullptr);
}

// Saved progress and settings against the real preferences file: encoding of booleans and the absent
// sentinel, defaults, every write saved at once, and the vibration switch's per-run cache.
#include <gtest/gtest.h>

#include "engine/headless/headless_runner.h"
#include "engine/platform/preferences_store.h"
#include "engine/services/vibration/recording_vibration.h"
#include "flow/data.h"
#include "framework/core/settings/game_utils_settings.h"
#include "framework/core/settings/player_prefs_x.h"
#include "tests/support/prefs_fixture.h"

using GameEngine::Data;
using GameEngine::PlayerPrefsX;
namespace GameUtils = GameEngine::GameUtils;
using testing_support::PrefsFixture;

namespace {

// Raw access to the store beneath the typed settings. Tests plant values here that the setters
// would not write, such as 2 for a boolean, and read them back through PlayerPrefsX, Data or
// GameUtils. Others write through the setters and read the file.
engine::PreferencesStore& Store() { return engine::PreferencesStore::Default(); }

}  // namespace

// The vibration switch's cache is a value of the run, so the cases run in an engine of their own.
struct SavedProgress : PrefsFixture {
    engine::HeadlessRunner runner;
};

TEST_F(SavedProgress, AbsentKeysGiveTheDefaults) {
    EXPECT_EQ(Data::Level(), 1);
    // What an absent key reads as is not what a new game stores: deaths read as 0 here, while a
    // first launch writes 3.
    EXPECT_EQ(Data::NumberOfDeath(), 0);
    EXPECT_FALSE(Data::ControlVisibility());
    EXPECT_EQ(Data::AppOpenCount(), 0);
    EXPECT_FALSE(GameUtils::CanVibration());
}

TEST_F(SavedProgress, OnlyAStoredOneReadsTrue) {
    struct Case {
        int stored;
        bool expected;
    };
    // The test is for equality with 1, not for non-zero, so 2 and -1 read as false where a C++
    // conversion to bool would give true.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        Store().SetInt("#flag", c.stored);
        EXPECT_EQ(PlayerPrefsX::GetBoolean("#flag"), c.expected) << c.stored;
    }
    // A text under an integer key reads as absent, so "1" does not count as a stored one.
    Store().SetString("#flag", "1");
    EXPECT_FALSE(PlayerPrefsX::GetBoolean("#flag"));
}

TEST_F(SavedProgress, TheLargestIntegerReadsAsAbsent) {
    // The largest 32-bit integer marks an absent key, so storing it cannot be told from storing
    // nothing. GetInt returns false yet still puts the number in the output argument, so callers
    // must test the result and not the value. Level() then falls back to 1.
    Store().SetInt(Data::LEVEL_KEY, 2147483647);
    int value = 0;
    EXPECT_FALSE(PlayerPrefsX::GetInt(Data::LEVEL_KEY, value));
    EXPECT_EQ(value, 2147483647);
    EXPECT_EQ(Data::Level(), 1);
    Store().SetInt(Data::LEVEL_KEY, 7);
    EXPECT_TRUE(PlayerPrefsX::GetInt(Data::LEVEL_KEY, value));
    EXPECT_EQ(value, 7);
}

TEST_F(SavedProgress, EveryWriteIsInTheFileAtOnce) {
    Data::SetLevel(4);
    // A negative count is stored as it is, with no clamping to 0.
    Data::SetNumberOfDeath(-2);
    Data::SetControlVisibility(true);
    Data::SetAppOpenCount(9);
    GameUtils::SetCanVibration(false);
    // No test code calls Save, so each value found here was saved by its own setter. Booleans
    // appear as the integers 1 and 0.
    const nlohmann::json file = File();
    EXPECT_EQ(file["#level"], 4);
    EXPECT_EQ(file["#die"], -2);
    EXPECT_EQ(file["#control_visibility"], 1);
    EXPECT_EQ(file["#app_open"], 9);
    EXPECT_EQ(file["#vibration"], 0);
    Relaunch();
    EXPECT_EQ(Data::Level(), 4);
    EXPECT_EQ(Data::NumberOfDeath(), -2);
    EXPECT_TRUE(Data::ControlVisibility());
    EXPECT_EQ(Data::AppOpenCount(), 9);
}

TEST_F(SavedProgress, TheVibrationSwitchIsReadOncePerRun) {
    GameUtils::SetCanVibration(true);
    // Changes the stored value behind the switch's back. The run still answers true from its
    // cache, and the Save is what lets the 0 be found after the relaunch.
    Store().SetInt(GameUtils::VIBRATION_KEY, 0);
    Store().Save();
    EXPECT_TRUE(GameUtils::CanVibration());
    Relaunch();
    EXPECT_FALSE(GameUtils::CanVibration());
}

TEST_F(SavedProgress, VibrationCallsHonourTheSwitchExceptCancel) {
    engine::ScopedRecordingVibration plugin;
    using Call = engine::RecordingVibration::Call;
    GameUtils::VibrateInit();
    GameUtils::SetCanVibration(false);
    GameUtils::VibrateOneShot();
    GameUtils::VibrateStartLoop();
    GameUtils::VibrateStopLoop();
    GameUtils::SetCanVibration(true);
    GameUtils::VibrateOneShot();
    GameUtils::VibrateStartLoop();
    // With the switch off, the one-shot and the loop start leave no entry, but the stop arrives as
    // Cancel, so a loop that is already running can still be ended. The last two entries come from
    // the calls made after the switch is on again. Init is recorded although no switch was stored
    // yet.
    EXPECT_EQ(plugin->calls, (std::vector<Call>{Call::Init, Call::Cancel, Call::ShortPop, Call::ShortPattern}));
}

// New-game defaults and the start-up re-application of the settings.
//
// The marker alone decides nothing about a save that holds progress: a file whose marker was lost or
// held an odd value (dropped when the file was read) still carries the player's level, deaths and
// switches, and a full new game would wipe them without a trace. So a store without the marker gets
// each new-game value only where its key is absent, and says so when it kept any.
#include "flow/new_game_defaults.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/platform/preferences_store.h"
#include "flow/data.h"
#include "framework/core/settings/game_utils_settings.h"

namespace GameEngine::NewGame {
namespace {

// The new-game values in the order a first launch writes them.
struct NewGameValue {
    const char* key;
    void (*write)();
};
constexpr NewGameValue kValues[] = {
    {Data::DIE_KEY, [] { Data::SetNumberOfDeath(3); }},
    {Data::LEVEL_KEY, [] { Data::SetLevel(1); }},
    {Data::APP_OPEN_COUNT, [] { Data::SetAppOpenCount(0); }},
    {Data::SHOW_CONTROL_KEY, [] { Data::SetControlVisibility(true); }},
    {GameUtils::VIBRATION_KEY, [] { GameUtils::SetCanVibration(true); }},
    {GameUtils::MUSIC_KEY, [] { GameUtils::SetCanPlayMusic(true); }},
    {GameUtils::SOUND_FX_KEY, [] { GameUtils::SetCanPlaySoundFx(true); }},
};

}  // namespace

void WriteDefaults() {
    auto& store = engine::PreferencesStore::Default();
    if (store.HasKey(NEW_GAME_KEY)) return;
    std::string kept;
    for (const NewGameValue& value : kValues) {
        if (store.HasKey(value.key)) {
            kept += kept.empty() ? value.key : std::string(", ") + value.key;
        } else {
            value.write();
        }
    }
    if (!kept.empty())
        engine::Log::Warning(fmt::format("The save has no new-game marker but holds progress: kept {0}; "
                                         "only the values it lacks were set to a new game's",
                                         kept));
    store.SetInt(NEW_GAME_KEY, 1);
}

void ApplySettingsAtStart() {
    GameUtils::VibrateInit();
    GameUtils::SetCanPlayMusic(GameUtils::CanPlayMusic());
    GameUtils::SetCanPlaySoundFx(GameUtils::CanPlaySoundFx());
    // After a first launch's defaults set 0, this makes it 1.
    Data::SetAppOpenCount(Data::AppOpenCount() + 1);
}

}  // namespace GameEngine::NewGame

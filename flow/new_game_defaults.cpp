// New-game defaults and the start-up re-application of the settings.
#include "flow/new_game_defaults.h"

#include "engine/platform/preferences_store.h"
#include "flow/data.h"
#include "flow/game_utils_settings.h"

namespace GameEngine::NewGame {

// Seeds a fresh store once, then at each start passes the stored sound switches back through their
// setters.
void WriteDefaults() {
    auto& store = engine::PreferencesStore::Default();
    if (store.HasKey(NEW_GAME_KEY)) return;
    Data::SetNumberOfDeath(3);
    Data::SetLevel(1);
    Data::SetAppOpenCount(0);
    Data::SetControlVisibility(true);
    GameUtils::SetCanVibration(true);
    GameUtils::SetCanPlayMusic(true);
    GameUtils::SetCanPlaySoundFx(true);
    // The key goes in last: a run that stops earlier leaves it unset, so the next start writes the
    // defaults again.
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

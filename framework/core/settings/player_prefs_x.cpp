// PlayerPrefsX over engine::PreferencesStore::Default().
#include "framework/core/settings/player_prefs_x.h"

#include "engine/platform/preferences_store.h"

namespace GameEngine {

bool PlayerPrefsX::GetBoolean(std::string_view key) {
    auto& store = engine::PreferencesStore::Default();
    // A text under the key reads as the default 0, so it is false like any value other than 1.
    return store.HasKey(key) && store.GetInt(key, 0) == 1;
}

void PlayerPrefsX::SetBoolean(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

bool PlayerPrefsX::GetInt(std::string_view key, int& value) {
    auto& store = engine::PreferencesStore::Default();
    value = store.HasKey(key) ? store.GetInt(key, kAbsent) : kAbsent;
    return value != kAbsent;
}

void PlayerPrefsX::SetInt(std::string_view key, int value) {
    auto& store = engine::PreferencesStore::Default();
    store.SetInt(key, value);
    store.Save();
}

}  // namespace GameEngine

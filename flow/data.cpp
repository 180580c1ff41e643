// Data's properties over PlayerPrefsX.
#include "flow/data.h"

#include "framework/core/settings/player_prefs_x.h"

namespace GameEngine {
namespace {

// The result of GetInt, not the value, decides on the fallback, so a stored 0 comes back as 0.
int IntOr(const char* key, int fallback) {
    int value = 0;
    return PlayerPrefsX::GetInt(key, value) ? value : fallback;
}

}  // namespace

// With nothing saved, starting test level 0 records max(1, 0) = 1.
int Data::Level() { return IntOr(LEVEL_KEY, 1); }
void Data::SetLevel(int value) { PlayerPrefsX::SetInt(LEVEL_KEY, value); }

int Data::NumberOfDeath() { return IntOr(DIE_KEY, 0); }
// Negative counts are stored unclamped: the ending shows 3 - (-2) = 5 deaths for -2.
void Data::SetNumberOfDeath(int value) { PlayerPrefsX::SetInt(DIE_KEY, value); }

bool Data::ControlVisibility() { return PlayerPrefsX::GetBoolean(SHOW_CONTROL_KEY); }
void Data::SetControlVisibility(bool value) { PlayerPrefsX::SetBoolean(SHOW_CONTROL_KEY, value); }

int Data::AppOpenCount() { return IntOr(APP_OPEN_COUNT, 0); }
// Overwrites the count; adding one is the caller's part.
void Data::SetAppOpenCount(int value) { PlayerPrefsX::SetInt(APP_OPEN_COUNT, value); }

}  // namespace GameEngine
